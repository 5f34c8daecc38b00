#pragma once

#include "dialogs/RuleItemDialog.h"

class CFilterEdit;
class QLineEdit;
class QRadioButton;

/** New or edit one forwarding character, typed as a character or as its ASCII value. */
class CForwardCharDlg : public RuleItemDialog
{
    Q_OBJECT

public:
    /** "New" form: empty fields, keyboard mode. */
    explicit CForwardCharDlg(const std::vector<std::string>* existingKeys, QWidget* parent = nullptr);
    /**
     * "Edit" form: codes 33 to 127 and characters Windows-1252 lacks open in
     * keyboard mode, all others as a decimal value.
     */
    CForwardCharDlg(const QString& name, char32_t character, const std::vector<std::string>* existingKeys,
                    QWidget* parent = nullptr);
    /** "Edit" form for a Windows-1252 byte. */
    CForwardCharDlg(const QString& name, char character, const std::vector<std::string>* existingKeys,
                    QWidget* parent = nullptr);

    QRadioButton* m_btnKeyboardChar = nullptr;
    QRadioButton* m_btnAsciiValue = nullptr;
    CFilterEdit* m_editCharacter = nullptr;
    QLineEdit* m_editName = nullptr;
    int m_nCharMode = 0; // 0 keyboard character, 1 ASCII value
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
    void SetCharacterMode(int mode);
    void OnAsciiValue();
    void OnKeyboardChar();
};
