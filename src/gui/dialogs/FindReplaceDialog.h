#pragma once

#include "dialogs/FindOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

/** The modeless Find dialog, or with replace on, the Replace dialog. */
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    FindReplaceDialog(bool replace, QWidget* parent);

    /** Fills the fields (the text to find, the switches) before the dialog is shown again. */
    void setOptions(const FindOptions& options);
    FindOptions options() const;
    QString replaceWith() const;

signals:
    void findNext(const FindOptions& options);
    void replaceOne(const FindOptions& options, const QString& with);
    void replaceAll(const FindOptions& options, const QString& with);

private:
    void updateButtons();
    QPushButton* addButton(const QString& text, const QString& name);

    QLineEdit* m_what = nullptr;
    QLineEdit* m_with = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QList<QPushButton*> m_needText;
    QWidget* m_buttonColumn = nullptr;
};
