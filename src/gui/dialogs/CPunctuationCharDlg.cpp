/*
 * A New/Edit form for one punctuation rule: a name field and a one-character field, laid out in
 * the grid that form() supplies. Both real constructors call build(), which fills the edits from
 * m_strName and m_strCharacter; each change in either edit re-reads both fields and enables OK
 * only while neither is empty. accept() refuses a name whose stored form clashes with an existing
 * key. Otherwise it leaves the first code point in m_chCodePoint and its Windows-1252 byte in
 * m_chCharacter, then closes.
 */
#include "dialogs/CPunctuationCharDlg.h"

#include "common/Messages.h"
#include "dialogs/RuleText.h"

#include "Cp1252.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

CPunctuationCharDlg::CPunctuationCharDlg(const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("punctuationCharDialog", tr("%s Punctuation Character"), 139, tr("New"), existingKeys, parent)
{
    build();
}

// The byte goes through unsigned char so that bytes from 0x80 up reach the conversion as 128 to
// 255 rather than as negative values.
CPunctuationCharDlg::CPunctuationCharDlg(const QString& name, char character,
                                         const std::vector<std::string>* existingKeys, QWidget* parent)
    : CPunctuationCharDlg(name, tersa::cp1252ToUnicode(static_cast<unsigned char>(character)), existingKeys, parent)
{
}

CPunctuationCharDlg::CPunctuationCharDlg(const QString& name, char32_t character,
                                         const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("punctuationCharDialog", tr("%s Punctuation Character"), 139, tr("Edit"), existingKeys, parent)
    , m_strCharacter(QString::fromUcs4(&character, 1))
    , m_strName(name)
{
    build();
}

void CPunctuationCharDlg::build()
{
    auto* nameLabel = new QLabel(tr("&Name:"), this);
    m_editName = new QLineEdit(m_strName, this);
    m_editName->setObjectName("nameEdit");
    nameLabel->setBuddy(m_editName);
    auto* charLabel = new QLabel(tr("&Character:"), this);
    m_editCharacter = new QLineEdit(m_strCharacter, this);
    m_editCharacter->setObjectName("characterEdit");
    // One character, which may take two UTF-16 units: a maximum length would count those.
    m_editCharacter->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".?"), QRegularExpression::DotMatchesEverythingOption), m_editCharacter));
    charLabel->setBuddy(m_editCharacter);

    form()->addWidget(nameLabel, 0, 0);
    form()->addWidget(m_editName, 0, 1, 1, 2);
    form()->addWidget(charLabel, 1, 0);
    form()->addWidget(m_editCharacter, 1, 1);
    form()->setColumnStretch(2, 1);
    form()->setRowStretch(2, 1);
    m_editName->setMinimumWidth(fontMetrics().averageCharWidth() * 26);
    m_editCharacter->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    // Runs once before the connections, so OK starts disabled in the New form, where both fields
    // begin empty.
    UpdateControls();
    connect(m_editName, &QLineEdit::textChanged, this, &CPunctuationCharDlg::UpdateControls);
    connect(m_editCharacter, &QLineEdit::textChanged, this, &CPunctuationCharDlg::UpdateControls);
    setTabChain({m_editName, m_editCharacter});
    m_editName->setFocus();
}

void CPunctuationCharDlg::readFields()
{
    m_strCharacter = m_editCharacter->text();
    m_strName = m_editName->text();
}

void CPunctuationCharDlg::UpdateControls()
{
    readFields();
    m_btnOK->setEnabled(!m_strName.isEmpty() && !m_strCharacter.isEmpty());
}

void CPunctuationCharDlg::accept()
{
    readFields();
    const std::string name = storedForm(m_strName);
    if (refuseDuplicate(name, m_strName, Messages::IdsNameExists))
        return;
    // Converting to code points makes a character outside the Basic Multilingual Plane count as
    // one. An empty field leaves the dialog open.
    const std::u32string character = m_strCharacter.toStdU32String();
    if (character.empty())
        return;
    m_chCodePoint = character.front();
    // Any negative result from unicodeToCp1252 becomes 0, the value the header gives for a
    // character that has no byte.
    m_chCharacter = static_cast<char>(std::max(tersa::unicodeToCp1252(m_chCodePoint), 0));
    m_strNameBytes = name;
    QDialog::accept();
}
