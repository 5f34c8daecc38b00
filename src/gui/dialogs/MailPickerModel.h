#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

/**
 * The picker's rows as a table: date, sender, subject. A mailbox may hold
 * hundreds of thousands of messages, so each row is four strings, not a
 * cell object per column.
 */
class MailPickerModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        QString date;    // as shown
        QString sortKey; // orders the Date column ("YYYY-MM-DD HH:MM"; empty sorts first)
        QString from;
        QString subject;
    };
    enum Column { DateColumn, FromColumn, SubjectColumn, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    explicit MailPickerModel(QList<Row> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const Row& row, int column) const;
    QVariant sortKey(int row, int column) const;

    QList<Row> m_rows;
};
