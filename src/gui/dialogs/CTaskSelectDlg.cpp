/*
 * Asks which of three cleaning tasks to run, each shown as a checkable group box whose caption
 * holds the tick and whose body holds a description. The dialog copies the core's settings into
 * m_settings and writes the three task flags into the boxes. On every toggle it reads them back,
 * greys unticked descriptions and enables OK and Preview only while at least one task is ticked.
 * OK ends with Accepted and Preview ends with Preview; both re-read the boxes first, so settings()
 * carries the final choice. Options, when a handler is set, reloads everything from the core
 * afterwards.
 */
#include "dialogs/CTaskSelectDlg.h"

#include "common/Help.h"
#include "TersaCore.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QGroupBox* addTask(const QString& title, const QString& name, const QString& description)
{
    // The task's check box sits in its group's caption, the description below.
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    box->setCheckable(true);
    auto* text = new QLabel(description);
    text->setObjectName(name + QStringLiteral("Description"));
    text->setWordWrap(true);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(text);
    return box;
}

} // namespace

CTaskSelectDlg::CTaskSelectDlg(TersaCore& core, QWidget* parent)
    : QDialog(parent)
    , m_core(core)
{
    setObjectName(QStringLiteral("taskSelectDialog"));
    setWindowTitle(QStringLiteral("Confirm Processing Tasks"));
    setMinimumWidth(fontMetrics().averageCharWidth() * 66);
    // Settings are read before the boxes exist; writeBoxes, further down, turns them into ticks
    // once all three boxes are built.
    loadFromCore();

    auto* layout = new QVBoxLayout(this);
    m_forwardBox = addTask(QStringLiteral("&Clean E-Mail Forwarding Characters"), QStringLiteral("cleanForwardChars"),
                           QStringLiteral("Use this to clean common e-mail forwarding characters from the "
                                          "beginning of each line.  Examples of these characters are "
                                          "spaces, tabs and > characters."));
    m_reconstructBox = addTask(QStringLiteral("&Reconstruct Paragraphs"), QStringLiteral("reconstruct"),
                               QStringLiteral("Use this to reconstruct the actual paragraphs of text that "
                                              "may have been separated into individual lines when the "
                                              "e-mail was sent."));
    m_replaceBox = addTask(QStringLiteral("&Mass Search and Replace"), QStringLiteral("massReplace"),
                           QStringLiteral("Use this to search for and replace a pre-defined list of strings."));
    for (QGroupBox* box : {m_forwardBox, m_reconstructBox, m_replaceBox}) {
        layout->addWidget(box);
        connect(box, &QGroupBox::toggled, this, &CTaskSelectDlg::refreshOk);
    }

    m_btnOptions = new QPushButton(QStringLiteral("&Options..."));
    m_btnOptions->setObjectName(QStringLiteral("optionsButton"));
    // Not auto-default, so this button does not become the Enter target when it gets focus;
    // Preview is set the same way below.
    m_btnOptions->setAutoDefault(false);
    m_btnOptions->hide();
    connect(m_btnOptions, &QPushButton::clicked, this, &CTaskSelectDlg::OnOptions);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    m_btnOK = buttons->button(QDialogButtonBox::Ok);
    m_btnOK->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    help->setText(QStringLiteral("&Help..."));
    help->setObjectName(QStringLiteral("helpButton"));
    m_btnPreview = new QPushButton(QStringLiteral("&Preview\u2026"));
    m_btnPreview->setObjectName(QStringLiteral("previewButton"));
    m_btnPreview->setAutoDefault(false);
    m_btnPreview->setToolTip(QStringLiteral("Show the changes side by side before keeping them"));
    connect(m_btnPreview, &QPushButton::clicked, this, &CTaskSelectDlg::OnPreview);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTaskSelectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTaskSelectDlg::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { Help::show(this, Help::TaskSelection); });

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_btnOptions);
    buttonRow->addWidget(m_btnPreview);
    buttonRow->addWidget(buttons, 1);
    layout->addSpacing(4);
    layout->addLayout(buttonRow);

    // Ticks are written with signals blocked, so refreshOk is called once here to set the greying
    // and both buttons.
    writeBoxes();
    refreshOk();
}

void CTaskSelectDlg::setOptionsHandler(std::function<void()> handler)
{
    m_options = std::move(handler);
    m_btnOptions->setVisible(static_cast<bool>(m_options));
}

void CTaskSelectDlg::loadFromCore()
{
    m_settings = m_core.settings();
}

void CTaskSelectDlg::writeBoxes()
{
    // All three boxes are set before any of them reports its change.
    const bool ticked[] = {m_settings.m_bLastCleanForwardChars, m_settings.m_bLastCleanReconstruct,
                           m_settings.m_bLastCleanMassReplace};
    QGroupBox* const boxes[] = {m_forwardBox, m_reconstructBox, m_replaceBox};
    for (int i = 0; i < 3; ++i) {
        // Without the blocker, ticking the first box would fire refreshOk. Its readBoxes would
        // then copy the two boxes not yet written back into m_settings, overwriting the flags just
        // loaded.
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setChecked(ticked[i]);
    }
}

void CTaskSelectDlg::readBoxes()
{
    m_settings.m_bLastCleanForwardChars = m_forwardBox->isChecked();
    m_settings.m_bLastCleanReconstruct = m_reconstructBox->isChecked();
    m_settings.m_bLastCleanMassReplace = m_replaceBox->isChecked();
}

void CTaskSelectDlg::greyUntickedDescriptions()
{
    // A task's description is greyed while its box is unticked, whichever way
    // the box got its state (the stored choice, a click, Program Options).
    for (QGroupBox* box : {m_forwardBox, m_reconstructBox, m_replaceBox})
        for (QLabel* text : box->findChildren<QLabel*>())
            text->setEnabled(box->isChecked());
}

void CTaskSelectDlg::refreshOk()
{
    greyUntickedDescriptions();
    readBoxes();
    // anyTask governs both buttons, so neither can start a run while all three tasks are unticked.
    m_btnOK->setEnabled(m_settings.anyTask());
    m_btnPreview->setEnabled(m_settings.anyTask());
}

void CTaskSelectDlg::OnOptions()
{
    if (m_options)
        m_options();
    // Whatever Program Options ended with, the stored choice is what counts now.
    loadFromCore();
    // Ticks changed here before Options was opened are lost: the boxes are rewritten from the
    // reloaded settings, and refreshOk then brings the greying and buttons in line.
    writeBoxes();
    refreshOk();
}

void CTaskSelectDlg::accept()
{
    readBoxes();
    // Checked again even though OK is disabled without a task, so accepting by any other route
    // cannot close the dialog with nothing chosen.
    if (m_settings.anyTask())
        QDialog::accept();
}

void CTaskSelectDlg::OnPreview()
{
    readBoxes();
    if (m_settings.anyTask())
        done(Preview);
}

void CTaskSelectDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same help topic as the Help button; every other key, Esc included, keeps
    // QDialog's handling.
    if (event->key() == Qt::Key_F1) {
        Help::show(this, Help::TaskSelection);
        return;
    }
    QDialog::keyPressEvent(event);
}
