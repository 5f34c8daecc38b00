/*
 * Provides the frame shared by the rule item edit dialogs: a caption built from a format and an
 * action, a form grid that subclasses fill, an OK, Cancel and Help column on its right, and a tab
 * order that ends in those buttons. Keys are compared in stored form: storedForm() converts the
 * typed text the way the rule list stores it, and refuseDuplicate() looks that result up in the
 * optional existing-key list and shows a warning on a match.
 */
#include "dialogs/RuleItemDialog.h"

#include "common/Help.h"
#include "common/Messages.h"
#include "StoredText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

RuleItemDialog::RuleItemDialog(const char* objectName, const QString& captionFormat, int templateNumber,
                               const QString& action, const std::vector<std::string>* existingKeys, QWidget* parent)
    : QDialog(parent)
    , m_strAction(action)
    , m_pExistingKeys(existingKeys)
    , m_nTemplate(templateNumber)
{
    setObjectName(objectName);
    // The format is copied because replace() changes the string in place; a format "%s Item" with
    // action "Edit" gives "Edit Item".
    setWindowTitle(QString(captionFormat).replace(QLatin1String("%s"), m_strAction));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_form = new QGridLayout;
    m_form->setObjectName("form");

    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName("okButton");
    m_btnOK->setDefault(true);
    auto* cancel = m_btnCancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancelButton");
    auto* help = m_btnHelp = new QPushButton(tr("&Help..."), this);
    help->setObjectName("helpButton");
    help->setAutoDefault(false);
    // With auto-default off for Cancel and Help, Enter goes to OK, the default button.
    cancel->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();

    auto* top = new QHBoxLayout(this);
    top->addLayout(m_form, 1);
    top->addSpacing(8);
    top->addLayout(buttons);
    // A fixed size constraint makes the dialog exactly as large as its contents and not resizable.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &RuleItemDialog::OnHelp);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &RuleItemDialog::OnHelp);
}

void RuleItemDialog::setTabChain(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* next : controls) {
        // Each control is linked after the one before it; the first has no predecessor.
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    // The chain then runs on from the last control through OK, Cancel and Help in that order.
    for (QWidget* next :
         {static_cast<QWidget*>(m_btnOK), static_cast<QWidget*>(m_btnCancel), static_cast<QWidget*>(m_btnHelp)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void RuleItemDialog::OnHelp()
{
    Help::show(this, 0x20000 + m_nTemplate);
}

std::string RuleItemDialog::storedForm(const QString& text)
{
    // The text goes in as UTF-32 code points, and the bytes StoredText makes of them are returned.
    return StoredText::fromCodePoints(text.toStdU32String()).bytes;
}

bool RuleItemDialog::refuseDuplicate(const std::string& key, const QString& shownKey, int messageId)
{
    // With no existing-key list nothing counts as a duplicate; otherwise the stored key must match
    // one exactly.
    if (!m_pExistingKeys || std::find(m_pExistingKeys->begin(), m_pExistingKeys->end(), key) == m_pExistingKeys->end())
        return false;
    // The message shows the key as the user typed it, not its stored bytes.
    Messages::show(this, messageId, QMessageBox::Warning, QMessageBox::Ok, {shownKey});
    return true;
}
