#pragma once

#include "dialogs/RuleItemDialog.h"

class QLineEdit;

/** New or edit one punctuation character: a name and the character. */
class CPunctuationCharDlg : public RuleItemDialog
{
    Q_OBJECT

public:
    explicit CPunctuationCharDlg(const std::vector<std::string>* existingKeys, QWidget* parent = nullptr);
    CPunctuationCharDlg(const QString& name, char32_t character, const std::vector<std::string>* existingKeys,
                        QWidget* parent = nullptr);
    /** "Edit" form for a Windows-1252 byte. */
    CPunctuationCharDlg(const QString& name, char character, const std::vector<std::string>* existingKeys,
                        QWidget* parent = nullptr);

    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editCharacter = nullptr;
    QString m_strCharacter;
    QString m_strName;
    // Results, set by OK.
    char32_t m_chCodePoint = 0; // the character
    char m_chCharacter = 0;     // its Windows-1252 byte; 0 when it has none
    std::string m_strNameBytes; // the name as stored in the rule list

    /** The entry as the dialog ended with OK. */
    RuleEntryText entry() const { return {m_strName.toStdString(), {}, int(m_chCodePoint)}; }

    void accept() override;

private:
    void build();
    void readFields();
    void UpdateControls();
};
