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
    /** "Edit" form: codes 33 to 127 open in keyboard mode, all others as a decimal value. */
    CForwardCharDlg(QString name, char character, const std::vector<std::string>* existingKeys,
                    QWidget* parent = nullptr);

    QRadioButton* m_btnKeyboardChar = nullptr;
    QRadioButton* m_btnAsciiValue = nullptr;
    CFilterEdit* m_editCharacter = nullptr;
    QLineEdit* m_editName = nullptr;
    int m_nCharMode = 0; // 0 keyboard character, 1 ASCII value
    QString m_strCharacter;
    QString m_strName;
    char m_chCharacter = 0;     // result, set by OK
    std::string m_strNameBytes; // result: the name as stored in the rule list

    void accept() override;

private:
    void build();
    void readFields();
    void UpdateControls();
    void SetCharacterMode(int mode);
    void OnAsciiValue();
    void OnKeyboardChar();
};
