#pragma once

#include "dialogs/RuleItemDialog.h"

class QCheckBox;
class QLineEdit;

/** New or edit one line comparison string and whether it compares case-sensitively. */
class CLineCompareStringDlg : public RuleItemDialog
{
    Q_OBJECT

public:
    explicit CLineCompareStringDlg(const std::vector<std::string>* existingKeys, QWidget* parent = nullptr);
    CLineCompareStringDlg(const QString& compare, int caseSensitive, const std::vector<std::string>* existingKeys,
                          QWidget* parent = nullptr);

    QLineEdit* m_editCompare = nullptr;
    QCheckBox* m_checkCaseSensitive = nullptr;
    int m_bCaseSensitive = 0;
    QString m_strCompare;
    std::string m_strCompareBytes; // result: the string as stored in the rule list

    /** The entry as the dialog ended with OK. */
    RuleEntryText entry() const { return {m_strCompare.toStdString(), {}, m_bCaseSensitive}; }

    void accept() override;

private:
    void build();
    void readFields();
    void UpdateControls();
};
