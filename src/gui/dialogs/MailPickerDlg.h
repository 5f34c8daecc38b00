#pragma once

#include "dialogs/MailPickerModel.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class CListCtrlEx;
class QPushButton;
class QSortFilterProxyModel;

/**
 * "Open E-Mail Message": the messages of a mailbox file, one a row (date,
 * sender, subject), in archive order until a column header is clicked.
 * Typing finds a row by the start of the sorted column (the sender while
 * unsorted); Enter or a double click opens the row, Escape opens nothing.
 */
class MailPickerDlg : public QDialog
{
    Q_OBJECT

public:
    using Row = MailPickerModel::Row;
    enum Column { DateColumn = MailPickerModel::DateColumn, FromColumn, SubjectColumn };

    /** problems: messages that cannot be listed, shown under the list. */
    MailPickerDlg(const QString& fileName, QList<Row> rows, const QStringList& problems, QWidget* parent = nullptr);

    /** The row chosen (an index into the rows given), or -1. */
    int chosenRow() const;
    CListCtrlEx* list() const { return m_list; }

private:
    void searchInColumn(int column);
    void refreshOk();

    MailPickerModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    CListCtrlEx* m_list = nullptr;
    QPushButton* m_ok = nullptr;
};
