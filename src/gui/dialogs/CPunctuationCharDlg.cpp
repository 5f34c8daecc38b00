#include "dialogs/CPunctuationCharDlg.h"

#include "common/Messages.h"
#include "dialogs/RuleText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

CPunctuationCharDlg::CPunctuationCharDlg(const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("punctuationCharDialog", tr("%s Punctuation Character"), 139, tr("New"), existingKeys, parent)
{
    build();
}

CPunctuationCharDlg::CPunctuationCharDlg(QString name, char character, const std::vector<std::string>* existingKeys,
                                         QWidget* parent)
    : RuleItemDialog("punctuationCharDialog", tr("%s Punctuation Character"), 139, tr("Edit"), existingKeys, parent)
    , m_strCharacter(RuleText::fromByte(static_cast<unsigned char>(character)))
    , m_strName(std::move(name))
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
    m_editCharacter->setMaxLength(1);
    charLabel->setBuddy(m_editCharacter);

    form()->addWidget(nameLabel, 0, 0);
    form()->addWidget(m_editName, 0, 1, 1, 2);
    form()->addWidget(charLabel, 1, 0);
    form()->addWidget(m_editCharacter, 1, 1);
    form()->setColumnStretch(2, 1);
    form()->setRowStretch(2, 1);
    m_editName->setMinimumWidth(fontMetrics().averageCharWidth() * 26);
    m_editCharacter->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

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
    const std::optional<std::string> name = bytesOrRefuse(m_strName);
    if (!name || refuseDuplicate(*name, m_strName, Messages::IdsNameExists))
        return;
    const std::optional<std::string> character = bytesOrRefuse(m_strCharacter);
    if (!character || character->empty())
        return;
    m_chCharacter = character->front();
    m_strNameBytes = *name;
    QDialog::accept();
}
