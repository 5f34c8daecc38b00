/*
 * Shows the Program Options dialog around a working Settings copy. The copy is handed in with
 * setSettings and copied into the controls at the first show. It is read back only by accept(), so
 * Cancel leaves it as it came, and run() stores it in the core only on OK. Four buttons open the
 * list-managing dialogs on the core itself, so their changes stand however this dialog closes.
 * Each control set up with setHelp carries a help context and a What's This text, shown on F1 or
 * from its right-click menu and announced with popupHelpShown.
 */
#include "dialogs/COptionsDlg.h"

#include "dialogs/CManageForwardCharsDlg.h"
#include "dialogs/CManageLineCompareStringsDlg.h"
#include "dialogs/CManagePunctuationCharsDlg.h"
#include "dialogs/CManageReplacementStringsDlg.h"
#include "common/Help.h"
#include "TersaCore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {
// A control's pop-up help context is this base plus its control number.
constexpr int kPopupBase = 0x21088;
// Name of the dynamic property that setHelp writes a control's context into and helpContextOf
// reads back.
const char* const kContextProperty = "helpContext";
} // namespace

// The hint adds the title bar's "?" button. The controls built here stay empty until the first
// show.
COptionsDlg::COptionsDlg(TersaCore& core, QWidget* parent)
    : QDialog(parent)
    , m_core(core)
{
    setObjectName("optionsDialog");
    setWindowTitle(tr("Program Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    build();
}

// The dialog lives only for this call. setSettings must come before exec because fillControls
// copies the settings into the controls at the first show.
bool COptionsDlg::run(TersaCore& core, QWidget* parent)
{
    COptionsDlg dialog(core, parent);
    dialog.setSettings(core.settings());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    core.setSettings(dialog.settings());
    return true;
}

QCheckBox* COptionsDlg::addCheck(const char* name, const QString& text)
{
    auto* check = new QCheckBox(text, this);
    check->setObjectName(name);
    return check;
}

// Auto-default is off so that Enter, whichever button has focus, still goes to OK, the one default
// button.
QPushButton* COptionsDlg::addPushButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The context is kPopupBase plus controlId, so OK (id 1) gets kPopupBase + 1, and no context set
// in build() is 0. The custom menu policy swaps the standard context menu for the one from
// contextHelpMenu, popped up at the right-clicked point.
void COptionsDlg::setHelp(QWidget* control, int controlId, const QString& text)
{
    control->setProperty(kContextProperty, kPopupBase + controlId);
    control->setWhatsThis(text);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& at) { contextHelpMenu(control)->popup(control->mapToGlobal(at)); });
}

// A null control, or one setHelp never reached, gives 0, because a missing property converts to 0.
int COptionsDlg::helpContextOf(const QWidget* control)
{
    return control ? control->property(kContextProperty).toInt() : 0;
}

// Made anew for each right click and deleted when it closes; its one action shows that control's
// pop-up help.
QMenu* COptionsDlg::contextHelpMenu(QWidget* control)
{
    auto* menu = new QMenu(this);
    menu->setObjectName("contextHelpMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* whatsThis = menu->addAction(tr("&What's This?"));
    whatsThis->setObjectName("whatsThisAction");
    connect(whatsThis, &QAction::triggered, this, [this, control] { showPopupHelp(control); });
    return menu;
}

void COptionsDlg::build()
{
    // Created in tab order.
    auto* tasks = new QGroupBox(tr("Processing Tasks"), this);
    tasks->setObjectName("tasksGroup");
    m_checkDisplayTaskDialog =
        addCheck("displayTaskDialogCheck", tr("Display &Task Selection Window Prior to Cleaning a Document"));
    m_checkForwardChars = addCheck("cleanForwardCharsCheck", tr("&Clean E-Mail Forwarding Characters"));
    m_checkReconstruct = addCheck("reconstructCheck", tr("&Reconstruct Paragraphs"));
    m_checkMassReplace = addCheck("massReplaceCheck", tr("&Mass Search and Replace"));
    auto* tasksLayout = new QVBoxLayout(tasks);
    for (QWidget* w : {m_checkDisplayTaskDialog, m_checkForwardChars, m_checkReconstruct, m_checkMassReplace})
        tasksLayout->addWidget(w);

    auto* reconstruction = new QGroupBox(tr("Paragraph Reconstruction Options"), this);
    reconstruction->setObjectName("reconstructionGroup");
    auto* formatting = new QGroupBox(tr("Paragraph Formatting"), this);
    formatting->setObjectName("formattingGroup");
    m_radioNormal = new QRadioButton(tr("&Normal (Allow Word Wrapping)"), this);
    m_radioNormal->setObjectName("normalRadio");
    m_radioEighty = new QRadioButton(tr("&80 Character Lines"), this);
    m_radioEighty->setObjectName("eightyColumnsRadio");
    // The ids 0 and 1 are the m_nParagraphFormatting values that fillControls and readControls
    // match against.
    m_formatting = new QButtonGroup(this);
    m_formatting->addButton(m_radioNormal, 0);
    m_formatting->addButton(m_radioEighty, 1);
    auto* formattingLayout = new QHBoxLayout(formatting);
    formattingLayout->addWidget(m_radioNormal);
    formattingLayout->addWidget(m_radioEighty);
    formattingLayout->addStretch();

    m_checkDigit = addCheck("digitCheck", tr("Don't Combine Lines Beginning With &Digits (1,2,3, etc)"));
    m_checkCharacter = addCheck("characterCheck", tr("Don't Combine Lines &Beginning With Selected Characters"));
    QPushButton* lineCompare = addPushButton("lineCompareButton", tr("..."));
    lineCompare->setToolTip(tr("Edit the line comparison strings"));
    lineCompare->setAccessibleName(lineCompare->toolTip());
    m_checkPunctuation = addCheck("punctuationCheck", tr("Don't Combine Lines Ending With &Punctuation"));
    QPushButton* punctuation = addPushButton("punctuationButton", tr("..."));
    punctuation->setToolTip(tr("Edit the punctuation characters"));
    punctuation->setAccessibleName(punctuation->toolTip());
    m_checkKeepStructure = addCheck("keepStructureCheck", tr("&Keep Mail Structure"));
    m_checkKeepQuoteMarkers = addCheck("keepQuoteMarkersCheck", tr("Keep &Quote Markers"));
    // The two "..." buttons are as wide as four dots plus 16 pixels.
    for (QPushButton* small : {lineCompare, punctuation})
        small->setFixedWidth(small->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* reconstructionLayout = new QGridLayout(reconstruction);
    reconstructionLayout->addWidget(formatting, 0, 0, 1, 2);
    reconstructionLayout->addWidget(m_checkDigit, 1, 0, 1, 2);
    reconstructionLayout->addWidget(m_checkCharacter, 2, 0);
    reconstructionLayout->addWidget(lineCompare, 2, 1);
    reconstructionLayout->addWidget(m_checkPunctuation, 3, 0);
    reconstructionLayout->addWidget(punctuation, 3, 1);
    auto* structureRow = new QHBoxLayout;
    structureRow->addWidget(m_checkKeepStructure);
    structureRow->addWidget(m_checkKeepQuoteMarkers);
    structureRow->addStretch();
    reconstructionLayout->addLayout(structureRow, 4, 0, 1, 2);
    // Column 0 takes all spare width, so the "..." buttons sit at the right beside their check
    // boxes.
    reconstructionLayout->setColumnStretch(0, 1);

    auto* replacement = new QGroupBox(tr("Character Replacement Options"), this);
    replacement->setObjectName("replacementGroup");
    QPushButton* forwardChars = addPushButton("forwardCharsButton", tr("&Edit Forwarding Characters..."));
    QPushButton* replacements = addPushButton("replacementStringsButton", tr("Edit &Search/Replace Strings..."));
    auto* replacementLayout = new QHBoxLayout(replacement);
    replacementLayout->addWidget(forwardChars);
    replacementLayout->addWidget(replacements);

    QPushButton* ok = addPushButton("okButton", tr("OK"));
    ok->setDefault(true);
    QPushButton* cancel = addPushButton("cancelButton", tr("Cancel"));
    QPushButton* help = addPushButton("helpButton", tr("&Help..."));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* top = new QVBoxLayout(this);
    top->addWidget(tasks);
    top->addWidget(reconstruction);
    top->addWidget(replacement);
    top->addLayout(buttons);
    // The dialog keeps the size its layout asks for and can't be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // The id fixes each control's help context, and the text is what its pop-up help shows.
    setHelp(m_checkDisplayTaskDialog, 1068,
            tr("When ticked, Clean E-Mail Document asks which tasks to run "
               "each time. When not ticked, it runs the tasks ticked below without asking."));
    setHelp(m_checkForwardChars, 1069,
            tr("Removes the forwarding characters (by default spaces, tabs and "
               "the > character) from the beginning of every line."));
    setHelp(m_checkReconstruct, 1070,
            tr("Joins the short lines that mail programs broke a paragraph into "
               "back into whole paragraphs."));
    setHelp(m_checkMassReplace, 1071,
            tr("Replaces every string of the replacement list, for example "
               "typographic quotation marks by plain ones."));
    setHelp(m_radioNormal, 1025,
            tr("Reconstructed paragraphs stay one long line each; the editor wraps "
               "them at the window's edge."));
    setHelp(m_radioEighty, 1026,
            tr("Reconstructed paragraphs are broken again into lines of at most 80 "
               "characters."));
    setHelp(m_checkDigit, 1031,
            tr("A line that begins with a digit (a numbered list, a date) is not "
               "joined to the line before it."));
    setHelp(m_checkCharacter, 1032,
            tr("A line that begins with one of the line comparison strings "
               "(such as From: or Subject:) is not joined to the line before it."));
    setHelp(lineCompare, 1033, tr("Opens the list of line comparison strings."));
    setHelp(m_checkPunctuation, 1038,
            tr("A line that ends with one of the punctuation characters (such "
               "as a period or a colon) is not joined to the line after it."));
    setHelp(m_checkKeepStructure, 1072,
            tr("Keeps what makes a mail readable while paragraphs are joined: "
               "quote levels stay apart, code, patches, signatures and tables keep their lines and indentation, "
               "and list items, greetings and \"On ... wrote:\" lines stay on lines of their own."));
    setHelp(m_checkKeepQuoteMarkers, 1074,
            tr("With Keep Mail Structure: each quoted line keeps one > per quote level (>> text), "
               "and 80 character lines repeat them on every line, as a reply needs. Not ticked, "
               "the quote markers are removed."));
    setHelp(punctuation, 1030, tr("Opens the list of punctuation characters."));
    setHelp(forwardChars, 1036,
            tr("Opens the list of forwarding characters removed from the beginning "
               "of each line."));
    setHelp(replacements, 1037, tr("Opens the list of search and replace strings."));
    // Cancel's text says the lists stay because the list dialogs work on the core, not on this
    // dialog's settings copy.
    setHelp(cancel, 2,
            tr("Closes the dialog without changing the options. Changes made to the lists "
               "stay."));
    setHelp(ok, 1, tr("Closes the dialog and keeps the options as shown."));

    // Each button opens its list manager modally on m_core through runListDialog.
    connect(forwardChars, &QPushButton::clicked, this, &COptionsDlg::runListDialog<CManageForwardCharsDlg>);
    connect(punctuation, &QPushButton::clicked, this, &COptionsDlg::runListDialog<CManagePunctuationCharsDlg>);
    connect(replacements, &QPushButton::clicked, this, &COptionsDlg::runListDialog<CManageReplacementStringsDlg>);
    connect(lineCompare, &QPushButton::clicked, this, &COptionsDlg::runListDialog<CManageLineCompareStringsDlg>);
    // The markers are kept only where the structure is.
    connect(m_checkKeepStructure, &QCheckBox::toggled, m_checkKeepQuoteMarkers, &QWidget::setEnabled);
    // OK goes through accept(), which reads the controls first; Cancel only closes.
    connect(ok, &QPushButton::clicked, this, &COptionsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &COptionsDlg::reject);
    connect(help, &QPushButton::clicked, this, [this] { Help::show(this, Help::ProgramOptions); });
    // The platform's help-contents key shows the focused control's pop-up help or, without one,
    // the general topic.
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &COptionsDlg::OnHelpInfo);
}

// The manager lives only for this call, and its result is not used.
template <class Dialog>
void COptionsDlg::runListDialog()
{
    Dialog dialog(m_core, this);
    dialog.exec();
}

// A control set up with setHelp gets its pop-up help. Focus elsewhere, such as on the Help button,
// which has no context, opens the general Program Options topic.
void COptionsDlg::OnHelpInfo()
{
    QWidget* control = focusWidget();
    if (helpContextOf(control) != 0)
        showPopupHelp(control);
    else
        Help::show(this, Help::ProgramOptions);
}

// The signal goes out before the text is shown, with the same context helpContextOf reports. The
// text appears centred just below the control.
void COptionsDlg::showPopupHelp(QWidget* control)
{
    const int context = helpContextOf(control);
    emit popupHelpShown(context);
    const QPoint below = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    QWhatsThis::showText(below, control->whatsThis(), control);
}

// Filling only at the first show keeps the user's changes if the dialog is hidden and shown again.
// It also lets setSettings run at any time before exec.
void COptionsDlg::showEvent(QShowEvent* event)
{
    if (!m_bFilled) {
        fillControls();
        m_bFilled = true;
    }
    QDialog::showEvent(event);
}

// The quote-marker box is enabled here as well, because setChecked emits toggled only on a change.
// A structure box that stays clear would otherwise never disable it.
void COptionsDlg::fillControls()
{
    m_checkCharacter->setChecked(m_settings.m_bCharacterCombination);
    m_checkDigit->setChecked(m_settings.m_bDigitCombination);
    m_checkPunctuation->setChecked(m_settings.m_bPunctuationCombination);
    m_checkKeepStructure->setChecked(m_settings.m_bKeepMailStructure);
    m_checkKeepQuoteMarkers->setChecked(m_settings.m_bKeepQuoteMarkers);
    m_checkKeepQuoteMarkers->setEnabled(m_settings.m_bKeepMailStructure);
    // Any value but 0 or 1 shows with neither radio selected.
    m_formatting->setExclusive(false);
    m_radioNormal->setChecked(m_settings.m_nParagraphFormatting == 0);
    m_radioEighty->setChecked(m_settings.m_nParagraphFormatting == 1);
    m_formatting->setExclusive(true);
    m_checkForwardChars->setChecked(m_settings.m_bLastCleanForwardChars);
    m_checkReconstruct->setChecked(m_settings.m_bLastCleanReconstruct);
    m_checkMassReplace->setChecked(m_settings.m_bLastCleanMassReplace);
    m_checkDisplayTaskDialog->setChecked(m_settings.m_bDisplayTaskDialog);
}

// checkedId gives -1 while neither radio is selected. So a value other than 0 or 1 that the user
// leaves alone comes back as -1: 5 goes in, shows as no selection, and -1 comes out.
void COptionsDlg::readControls()
{
    m_settings.m_bCharacterCombination = m_checkCharacter->isChecked();
    m_settings.m_bDigitCombination = m_checkDigit->isChecked();
    m_settings.m_bPunctuationCombination = m_checkPunctuation->isChecked();
    m_settings.m_bKeepMailStructure = m_checkKeepStructure->isChecked();
    m_settings.m_bKeepQuoteMarkers = m_checkKeepQuoteMarkers->isChecked();
    m_settings.m_nParagraphFormatting = m_formatting->checkedId();
    m_settings.m_bLastCleanForwardChars = m_checkForwardChars->isChecked();
    m_settings.m_bLastCleanReconstruct = m_checkReconstruct->isChecked();
    m_settings.m_bLastCleanMassReplace = m_checkMassReplace->isChecked();
    m_settings.m_bDisplayTaskDialog = m_checkDisplayTaskDialog->isChecked();
}

// The controls are read before closing so settings() reports them; reject leaves m_settings as it
// was set.
void COptionsDlg::accept()
{
    readControls();
    QDialog::accept();
}
