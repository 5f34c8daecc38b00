/*
 * Edits one forwarding character, either as a typed character or as its decimal Windows-1252
 * value. The constructors pick the starting mode and text, and build() applies them. Each text
 * change runs UpdateControls, which copies the widgets into the m_ fields through readFields. A
 * radio click converts the box's text before the box takes the new mode's rules. accept() turns
 * the fields into the code point, byte and stored name the caller reads.
 */
#include "dialogs/CForwardCharDlg.h"

#include "dialogs/CFilterEdit.h"
#include "common/Messages.h"
#include "dialogs/RuleText.h"

#include "Cp1252.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

// Leaves m_nCharMode at 0 and both texts empty, so the box opens in keyboard mode.
CForwardCharDlg::CForwardCharDlg(const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("forwardCharDialog", tr("%s Forwarding Character"), 137, tr("New"), existingKeys, parent)
{
    build();
}

// The unsigned char cast keeps a byte above 127 from going negative before it is widened to its
// Unicode character.
CForwardCharDlg::CForwardCharDlg(const QString& name, char character, const std::vector<std::string>* existingKeys,
                                 QWidget* parent)
    : CForwardCharDlg(name, tersa::cp1252ToUnicode(static_cast<unsigned char>(character)), existingKeys, parent)
{
}

CForwardCharDlg::CForwardCharDlg(QString name, char32_t character, const std::vector<std::string>* existingKeys,
                                 QWidget* parent)
    : RuleItemDialog("forwardCharDialog", tr("%s Forwarding Character"), 137, tr("Edit"), existingKeys, parent)
    , m_strName(std::move(name))
{
    const int byte = tersa::unicodeToCp1252(character);
    // The signed char cast turns bytes 128 to 255 negative, so they open as a number, as 0 to 32
    // do. Example: 'A' (65) shows as A, while byte 233 casts to -23 and shows as "233".
    if (byte < 0 || static_cast<signed char>(byte) > 32) {
        m_nCharMode = 0;
        m_strCharacter = QString::fromUcs4(&character, 1);
    } else {
        m_nCharMode = 1;
        m_strCharacter = QString::number(byte);
    }
    build();
}

void CForwardCharDlg::build()
{
    auto* nameLabel = new QLabel(tr("&Name:"), this);
    m_editName = new QLineEdit(m_strName, this);
    m_editName->setObjectName("nameEdit");
    nameLabel->setBuddy(m_editName);
    auto* charLabel = new QLabel(tr("&Character:"), this);
    m_editCharacter = new CFilterEdit(this);
    m_editCharacter->setObjectName("characterEdit");
    charLabel->setBuddy(m_editCharacter);
    m_btnKeyboardChar = new QRadioButton(tr("&Keyboard Character"), this);
    m_btnKeyboardChar->setObjectName("keyboardCharRadio");
    m_btnAsciiValue = new QRadioButton(tr("&ASCII Value"), this);
    m_btnAsciiValue->setObjectName("asciiValueRadio");
    auto* group = new QButtonGroup(this);
    group->addButton(m_btnKeyboardChar, 0);
    group->addButton(m_btnAsciiValue, 1);

    form()->addWidget(nameLabel, 0, 0);
    form()->addWidget(m_editName, 0, 1, 1, 2);
    form()->addWidget(charLabel, 1, 0);
    form()->addWidget(m_editCharacter, 1, 1);
    form()->addWidget(m_btnKeyboardChar, 2, 1, 1, 2);
    form()->addWidget(m_btnAsciiValue, 3, 1, 1, 2);
    form()->setRowStretch(4, 1);
    m_editName->setMinimumWidth(fontMetrics().averageCharWidth() * 26);
    m_editCharacter->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    // The character box takes its flags from the mode before it gets its text,
    // which the keyboard mode's one-character limit must not cut.
    (m_nCharMode == 1 ? m_btnAsciiValue : m_btnKeyboardChar)->setChecked(true);
    SetCharacterMode(m_nCharMode);
    m_editCharacter->setText(m_strCharacter);
    // setText ran before the textChanged connections below, so OK and the keyboard radio get their
    // first state only from this call.
    UpdateControls();

    connect(m_editName, &QLineEdit::textChanged, this, &CForwardCharDlg::UpdateControls);
    connect(m_editCharacter, &QLineEdit::textChanged, this, &CForwardCharDlg::UpdateControls);
    // clicked, unlike toggled, comes only from the user, so the setChecked call above converts
    // nothing.
    connect(m_btnAsciiValue, &QRadioButton::clicked, this, &CForwardCharDlg::OnAsciiValue);
    connect(m_btnKeyboardChar, &QRadioButton::clicked, this, &CForwardCharDlg::OnKeyboardChar);
    setTabChain({m_editName, m_editCharacter, m_btnKeyboardChar, m_btnAsciiValue});
    m_editName->setFocus();
}

void CForwardCharDlg::readFields()
{
    m_nCharMode = m_btnAsciiValue->isChecked() ? 1 : 0;
    m_strCharacter = m_editCharacter->text();
    m_strName = m_editName->text();
}

void CForwardCharDlg::UpdateControls()
{
    readFields();
    m_btnOK->setEnabled(!m_strName.isEmpty() && !m_strCharacter.isEmpty());
    if (m_nCharMode == 0) {
        m_btnKeyboardChar->setEnabled(true);
    } else {
        const int value = CFilterEdit::leadingInteger(m_strCharacter);
        // In ascii mode the keyboard radio is offered only while the box is empty or holds 33 to
        // 127: "65" enables it, "7" and "200" do not.
        m_btnKeyboardChar->setEnabled(m_strCharacter.isEmpty() || (value >= 33 && value <= 127));
    }
}

// Not const, although only the edit field behind a pointer changes: the dialog changes with it.
// NOLINTNEXTLINE(readability-make-member-function-const)
void CForwardCharDlg::SetCharacterMode(int mode)
{
    // Only the keystroke rules change here; the text already in the box is left as it is.
    const bool ascii = mode == 1;
    m_editCharacter->SetLimitText(ascii ? 3 : 1);
    m_editCharacter->m_bNumbersOnly = ascii;
    m_editCharacter->m_bAllowMinus = !ascii;
    m_editCharacter->m_bAllowDecimal = !ascii;
    m_editCharacter->m_nMaxValue = ascii ? 255 : -1;
}

// One character becomes the decimal value RuleText::byteOf gives it. A character byteOf can't map,
// or two or more characters, brings the warning and keeps the text. An empty box stays empty.
void CForwardCharDlg::OnAsciiValue()
{
    const QString text = m_editCharacter->text();
    if (text.size() == 1) {
        const int byte = RuleText::byteOf(text[0]);
        if (byte < 0)
            Messages::show(this, Messages::IdsConversionFailed, QMessageBox::Warning, QMessageBox::Ok);
        else
            m_editCharacter->setText(QString::number(byte));
    } else if (text.size() >= 2) {
        Messages::show(this, Messages::IdsConversionFailed, QMessageBox::Warning, QMessageBox::Ok);
    }
    // UpdateControls reads the radio just clicked into m_nCharMode before SetCharacterMode applies
    // it.
    UpdateControls();
    SetCharacterMode(m_nCharMode);
}

// Up to three characters are read as a number. Above 32 it becomes the character
// RuleText::fromByte makes of it, so "65" is converted and "20" is refused as too small.
void CForwardCharDlg::OnKeyboardChar()
{
    const QString text = m_editCharacter->text();
    if (text.size() > 3) {
        Messages::show(this, Messages::IdsConversionFailed, QMessageBox::Warning, QMessageBox::Ok);
    } else if (!text.isEmpty()) {
        const int value = CFilterEdit::leadingInteger(text);
        if (value <= 32)
            Messages::show(this, Messages::IdsConversionTooSmall, QMessageBox::Warning, QMessageBox::Ok);
        else
            m_editCharacter->setText(RuleText::fromByte(static_cast<unsigned char>(value)));
    }
    UpdateControls();
    SetCharacterMode(m_nCharMode);
}

// Returns with the dialog still open on a duplicate name or an empty keyboard character.
void CForwardCharDlg::accept()
{
    readFields();
    const std::string name = storedForm(m_strName);
    if (refuseDuplicate(name, m_strName, Messages::IdsNameExists))
        return;
    if (m_nCharMode == 0) {
        // toStdU32String joins surrogate pairs, so a character outside the Basic Multilingual
        // Plane is kept whole.
        const std::u32string character = m_strCharacter.toStdU32String();
        if (character.empty())
            return;
        m_chCodePoint = character.front();
    } else {
        m_chCodePoint = tersa::cp1252ToUnicode(static_cast<unsigned char>(CFilterEdit::leadingInteger(m_strCharacter)));
    }
    // A code point with no Windows-1252 byte gives a negative value, which max turns into 0.
    m_chCharacter = static_cast<char>(std::max(tersa::unicodeToCp1252(m_chCodePoint), 0));
    m_strNameBytes = name;
    QDialog::accept();
}
