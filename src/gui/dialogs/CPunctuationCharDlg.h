#pragma once

#include "dialogs/RuleItemDialog.h"

class QLineEdit;

/** New or edit one punctuation character: a name and the character. */
class CPunctuationCharDlg : public RuleItemDialog
{
    Q_OBJECT

public:
    explicit CPunctuationCharDlg(const std::vector<std::string>* existingKeys, QWidget* parent = nullptr);
    CPunctuationCharDlg(QString name, char character, const std::vector<std::string>* existingKeys,
                        QWidget* parent = nullptr);

    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editCharacter = nullptr;
    QString m_strCharacter;
    QString m_strName;
    char m_chCharacter = 0;     // result, set by OK
    std::string m_strNameBytes; // result: the name as stored in the rule list

    void accept() override;

private:
    void build();
    void readFields();
    void UpdateControls();
};
