#pragma once

#include "dialogs/RuleItemDialog.h"

class QLineEdit;

/** New or edit one replacement: a search string and what replaces it. */
class CReplacementStringDlg : public RuleItemDialog
{
    Q_OBJECT

public:
    explicit CReplacementStringDlg(const std::vector<std::string>* existingKeys, QWidget* parent = nullptr);
    CReplacementStringDlg(QString search, QString replace, const std::vector<std::string>* existingKeys,
                          QWidget* parent = nullptr);

    QLineEdit* m_editSearch = nullptr;
    QLineEdit* m_editReplace = nullptr;
    QString m_strSearch;
    QString m_strReplace;
    // Results: the two strings as stored in the rule list.
    std::string m_strSearchBytes;
    std::string m_strReplaceBytes;

    /** The entry as the dialog ended with OK. */
    RuleEntryText entry() const { return {m_strSearch.toStdString(), m_strReplace.toStdString(), 0}; }

    void accept() override;

private:
    void build();
    void readFields();
    void UpdateControls();
};
