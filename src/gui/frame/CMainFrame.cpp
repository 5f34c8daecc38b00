/*
 * The main window. It creates the text view, the document bound to it and the encoding controls,
 * then builds every command as a window-level QAction and places them in the toolbar, status bar
 * and menus. Construction order matters: the actions exist before anything places them, the
 * toolbar creates the toggle the View menu needs, and key release and bar restore come last.
 * Signals from the view, document, finder and clipboard keep the title, command enabling,
 * recent-file menu and status panes current. Window placement and bar state are stored in
 * QSettings: showInitially and loadBarState read them, and every close request writes them.
 */
#include "frame/CMainFrame.h"

#include "doc/CTersaDoc.h"
#include "doc/CTersaView.h"
#include "doc/DocumentPrinter.h"
#include "doc/TextFinder.h"
#include "frame/EncodingControls.h"
#include "common/FileDialog.h"
#include "common/Help.h"
#include "frame/LockKeyState.h"
#include "common/Messages.h"
#include "frame/RecentFileList.h"
#include "frame/WindowPlacement.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>

namespace {

// Settings group for the window's show state and rectangle; writePlacement writes it and
// showInitially reads it.
const QString kFrameSection = QStringLiteral("Frame");
// Settings group for the toolbar layout and the status bar's visibility.
const QString kBarSection = QStringLiteral("Tersa-Summary");

// Show states as the profile stores them.
enum ShowCommand { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3, ShowMinNoActive = 7, Minimize = 6 };

// Interval at which a timer refreshes the Caps, Num and Scroll lock panes.
constexpr int kLockPollMs = 300;
// How long a "not found" message stays in the status bar before it clears.
constexpr int kNotFoundMessageMs = 5000;

// A name such as "save" becomes the resource path ":/icons/save.svg".
QIcon icon(const QString& name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

} // namespace

CMainFrame::CMainFrame(TersaCore& core, QSettings& settings, RecentFileList& recentFiles, QWidget* parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_recentFiles(recentFiles)
    , m_printer(std::make_unique<DocumentPrinter>())
    , m_lockKeys(std::make_unique<LockKeyState>())
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(icon(QStringLiteral("tersa")));
    // The view is made first because the document and the encoding controls are built on
    // references to it.
    m_view = new CTersaView(core, this);
    // The answer when the context-help pointer clicks the text.
    m_view->setWhatsThis(QStringLiteral(
        "The text of the document. Open or paste an e-mail here, then choose Clean E-Mail Document "
        "(Ctrl+G) to clean it. Long lines wrap at the window's edge; the file keeps its own line breaks."));
    setCentralWidget(m_view);
    m_doc = new CTersaDoc(*m_view, this);
    m_encodingControls = new EncodingControls(*m_doc, *m_view, this);

    // createActions must run first, because the toolbar, status bar and menus all place its
    // actions. createToolBar makes m_actToolBar for the View menu, and createStatusBar wires
    // m_actStatusBar, so these calls keep this order.
    createActions();
    createToolBar();
    createStatusBar();
    createMenus();
    // Runs after all commands exist, so it collects every shortcut.
    releaseCommandKeys();
    // Runs last, so the restored state applies to a toolbar and status bar that already exist.
    loadBarState();

    connect(m_view, &CTersaView::commandStateChanged, this, &CMainFrame::updateCommands);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::updateCommands);
    connect(m_doc, &CTersaDoc::titleChanged, this, &CMainFrame::updateTitle);
    connect(m_doc, &CTersaDoc::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_view, &QsciScintilla::cursorPositionChanged, this, &CMainFrame::updatePositionPane);
    connect(m_view, &CTersaView::fileDropped, this, &CMainFrame::OpenDocumentFile);
    // The finder has already beeped; the window adds a message that clears itself after
    // kNotFoundMessageMs.
    connect(&m_view->finder(), &TextFinder::notFound, this, [this](const QString& what) {
        statusBar()->showMessage(QStringLiteral("\"%1\" not found").arg(what), kNotFoundMessageMs);
    });
    // A file the document reports as used is added to the recent list, and the menu is rebuilt to
    // match.
    connect(m_doc, &CTersaDoc::fileUsed, this, [this](const QString& path) {
        m_recentFiles.add(path);
        updateRecentMenu();
    });
    // Fills the title, recent menu, command enabling and position once, before any signal has
    // fired.
    updateTitle();
    updateRecentMenu();
    updateCommands();
    updatePositionPane();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::addCommand(const char* name, const QString& text, const QString& prompt, const QString& tip,
                                const QString& iconName)
{
    // The action is parented to the window, so it lives as long as the window does.
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(prompt);
    action->setWhatsThis(prompt);
    // prompt serves as both the status-bar text and the What's This answer. An empty tip leaves
    // Qt's default tooltip, and an empty iconName leaves the action without an icon.
    if (!tip.isEmpty())
        action->setToolTip(tip);
    if (!iconName.isEmpty())
        action->setIcon(icon(iconName));
    addAction(action); // its shortcuts work wherever the focus is in the window
    return action;
}

void CMainFrame::createActions()
{
    m_actNew = addCommand("actionFileNew", QStringLiteral("&New"), QStringLiteral("Create a new document"),
                          QStringLiteral("New"), QStringLiteral("new"));
    m_actNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_actNew, &QAction::triggered, this, &CMainFrame::OnFileNew);

    m_actOpen = addCommand("actionFileOpen", QStringLiteral("&Open..."), QStringLiteral("Open an existing document"),
                           QStringLiteral("Open"), QStringLiteral("open"));
    m_actOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_actOpen, &QAction::triggered, this, &CMainFrame::OnFileOpen);

    m_actSave = addCommand("actionFileSave", QStringLiteral("&Save"), QStringLiteral("Save the active document"),
                           QStringLiteral("Save"), QStringLiteral("save"));
    m_actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save and Save As go straight to the document, not through the window.
    connect(m_actSave, &QAction::triggered, m_doc, &CTersaDoc::DoFileSave);

    m_actSaveAs = addCommand("actionFileSaveAs", QStringLiteral("Save &As..."),
                             QStringLiteral("Save the active document with a new name"));
    m_actSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(m_actSaveAs, &QAction::triggered, m_doc, &CTersaDoc::DoSaveAs);

    m_actPrint = addCommand("actionFilePrint", QStringLiteral("&Print..."), QStringLiteral("Print the active document"),
                            QStringLiteral("Print"), QStringLiteral("print"));
    m_actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_actPrint, &QAction::triggered, this, &CMainFrame::OnFilePrint);

    m_actPrintPreview =
        addCommand("actionFilePrintPreview", QStringLiteral("Print Pre&view"), QStringLiteral("Display full pages"));
    connect(m_actPrintPreview, &QAction::triggered, this, &CMainFrame::OnFilePrintPreview);

    m_actPrintSetup = addCommand("actionFilePrintSetup", QStringLiteral("P&rint Setup..."),
                                 QStringLiteral("Change the printer and printing options"));
    connect(m_actPrintSetup, &QAction::triggered, this, &CMainFrame::OnFilePrintSetup);

    m_actSend = addCommand("actionFileSendMail", QStringLiteral("Sen&d..."),
                           QStringLiteral("Send the active document through electronic mail"));
    connect(m_actSend, &QAction::triggered, m_doc, &CTersaDoc::OnFileSendMail);

    m_actExit = addCommand("actionAppExit", QStringLiteral("E&xit"),
                           QStringLiteral("Quit the application; prompts to save documents"));
    m_actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // close() goes through closeEvent, so quitting asks about saving just as closing the window
    // does.
    connect(m_actExit, &QAction::triggered, this, &QWidget::close);

    m_actUndo = addCommand("actionEditUndo", QStringLiteral("&Undo"), QStringLiteral("Undo the last action"));
    m_actUndo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    connect(m_actUndo, &QAction::triggered, m_view, &CTersaView::OnEditUndo);

    m_actRedo =
        addCommand("actionEditRedo", QStringLiteral("&Redo"), QStringLiteral("Redo the previously undone action"));
    m_actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_actRedo, &QAction::triggered, m_view, &CTersaView::OnEditRedo);

    m_actCut = addCommand("actionEditCut", QStringLiteral("Cu&t"),
                          QStringLiteral("Cut the selection and put it on the Clipboard"), QStringLiteral("Cut"),
                          QStringLiteral("cut"));
    m_actCut->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    connect(m_actCut, &QAction::triggered, m_view, &QsciScintilla::cut);

    m_actCopy = addCommand("actionEditCopy", QStringLiteral("&Copy"),
                           QStringLiteral("Copy the selection and put it on the Clipboard"), QStringLiteral("Copy"),
                           QStringLiteral("copy"));
    m_actCopy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    connect(m_actCopy, &QAction::triggered, m_view, &QsciScintilla::copy);

    m_actPaste = addCommand("actionEditPaste", QStringLiteral("&Paste"), QStringLiteral("Insert Clipboard contents"),
                            QStringLiteral("Paste"), QStringLiteral("paste"));
    m_actPaste->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    connect(m_actPaste, &QAction::triggered, m_view, &QsciScintilla::paste);

    m_actSelectAll =
        addCommand("actionEditSelectAll", QStringLiteral("&Select All"), QStringLiteral("Select the entire document"));
    m_actSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(m_actSelectAll, &QAction::triggered, m_view, &CTersaView::OnSelectAll);

    m_actClean = addCommand("actionCleanEmail", QStringLiteral("Clean &E-Mail Document..."),
                            QStringLiteral("Clean the forwarding symbols from entire e-mail document"),
                            QStringLiteral("Clean E-Mail"), QStringLiteral("clean"));
    m_actClean->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_actClean, &QAction::triggered, m_view, &CTersaView::OnCleanEmail);

    m_actFind = addCommand("actionEditFind", QStringLiteral("&Find..."), QStringLiteral("Find the specified text"),
                           QStringLiteral("Find"), QStringLiteral("find"));
    // F3 opens Find here; Find Next is Shift+F3 and Replace is Ctrl+F3.
    m_actFind->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F)});
    connect(m_actFind, &QAction::triggered, m_view, &CTersaView::OnEditFind);

    m_actFindNext =
        addCommand("actionEditRepeat", QStringLiteral("Find &Next"), QStringLiteral("Repeat the last search"),
                   QStringLiteral("Find Next"), QStringLiteral("findnext"));
    m_actFindNext->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(m_actFindNext, &QAction::triggered, m_view, &CTersaView::OnEditRepeat);

    m_actReplace = addCommand("actionEditReplace", QStringLiteral("&Replace..."),
                              QStringLiteral("Replace specific text with different text"), QStringLiteral("Replace"),
                              QStringLiteral("replace"));
    m_actReplace->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_H)});
    connect(m_actReplace, &QAction::triggered, m_view, &CTersaView::OnEditReplace);

    m_actNextPane =
        addCommand("actionNextPane", QStringLiteral("Next Pane"), QStringLiteral("Switch to the next window pane"));
    m_actNextPane->setShortcut(QKeySequence(Qt::Key_F6));
    connect(m_actNextPane, &QAction::triggered, this, &CMainFrame::OnNextPane);
    m_actPrevPane = addCommand("actionPrevPane", QStringLiteral("Previous Pane"),
                               QStringLiteral("Switch back to the previous window pane"));
    m_actPrevPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // Both pane commands call the same slot, which only gives the view focus.
    connect(m_actPrevPane, &QAction::triggered, this, &CMainFrame::OnNextPane);

    m_actShowChanges = addCommand("actionViewShowChanges", QStringLiteral("Show &Changes"),
                                  QStringLiteral("Mark where the last clean changed the text, until the next edit"));
    m_actShowChanges->setCheckable(true);
    // Connected on triggered, not toggled, so updateCommands can set the check mark from the view
    // without calling back into it.
    connect(m_actShowChanges, &QAction::triggered, m_view, &CTersaView::OnViewShowChanges);

    m_actStatusBar =
        addCommand("actionViewStatusBar", QStringLiteral("&Status Bar"), QStringLiteral("Show or hide the status bar"));
    // Its toggled signal is connected in createStatusBar.
    m_actStatusBar->setCheckable(true);

    m_actHelpTopics =
        addCommand("actionHelpTopics", QStringLiteral("&Help Topics"), QStringLiteral("List Help topics"));
    // Help Topics and F1 Help both open the same main-window topic.
    connect(m_actHelpTopics, &QAction::triggered, this, [this] { Help::show(this, Help::MainWindow); });
    m_actHelp =
        addCommand("actionHelp", QStringLiteral("Help"), QStringLiteral("Display help for current task or command"));
    m_actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(m_actHelp, &QAction::triggered, this, [this] { Help::show(this, Help::MainWindow); });
    m_actContextHelp = addCommand("actionContextHelp", QStringLiteral("Help"),
                                  QStringLiteral("Display help for clicked on buttons, menus and windows"),
                                  QStringLiteral("Help"), QStringLiteral("contexthelp"));
    m_actContextHelp->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // In What's This mode, a click on the text shows the view's answer set in the constructor.
    connect(m_actContextHelp, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });

    m_actProgramOptions = addCommand("actionProgramOptions", QStringLiteral("Program &Options..."),
                                     QStringLiteral("View/Edit the current set of options selected."),
                                     QStringLiteral("Options"), QStringLiteral("options"));
    // Options and About are only passed on as signals, for whoever owns the window to handle.
    connect(m_actProgramOptions, &QAction::triggered, this, &CMainFrame::programOptionsRequested);

    m_actAbout = addCommand("actionAppAbout", QStringLiteral("&About Tersa..."),
                            QStringLiteral("Display program information, version number and copyright"),
                            QStringLiteral("About"), QStringLiteral("about"));
    connect(m_actAbout, &QAction::triggered, this, &CMainFrame::aboutRequested);
}

void CMainFrame::createMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("menuFile"));
    m_fileMenu->addActions({m_actNew, m_actOpen, m_actSave, m_actSaveAs});
    // The reopen submenu is built and kept up to date by the encoding controls.
    m_fileMenu->addMenu(m_encodingControls->reopenMenu());
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_actPrint, m_actPrintPreview, m_actPrintSetup});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actSend);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actProgramOptions);
    m_fileMenu->addSeparator(); // the recent files follow; an empty list's separators collapse
    // Recent-file actions are inserted between this separator and m_exitSeparator;
    // updateRecentMenu hides this one when the list is empty.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_exitSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actExit);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions({m_actUndo, m_actRedo});
    edit->addSeparator();
    edit->addActions({m_actCut, m_actCopy, m_actPaste});
    edit->addSeparator();
    edit->addAction(m_actSelectAll);
    edit->addSeparator();
    edit->addAction(m_actClean);

    QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("menuSearch"));
    search->addActions({m_actFind, m_actFindNext, m_actReplace});

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->setObjectName(QStringLiteral("menuView"));
    // m_actToolBar exists here only because createToolBar ran before createMenus.
    viewMenu->addActions({m_actToolBar, m_actStatusBar});
    viewMenu->addSeparator();
    viewMenu->addAction(m_actShowChanges);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(m_actHelpTopics);
    help->addSeparator();
    help->addAction(m_actAbout);
}

void CMainFrame::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    // saveState and restoreState find the toolbar by this object name.
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addActions({m_actNew, m_actOpen, m_actSave});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actPrint);
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_actCut, m_actCopy, m_actPaste});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actClean);
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_actFind, m_actFindNext, m_actReplace});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actProgramOptions);
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_actAbout, m_actContextHelp});

    // The toolbar's own toggle action, so its check mark follows the toolbar's visibility however
    // the toolbar is hidden or shown.
    m_actToolBar = m_toolBar->toggleViewAction();
    m_actToolBar->setText(QStringLiteral("&Toolbar"));
    m_actToolBar->setObjectName(QStringLiteral("actionViewToolBar"));
    m_actToolBar->setStatusTip(QStringLiteral("Show or hide the toolbar"));
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    auto* idle = new QLabel(Messages::text(Messages::IdsIdleMessage));
    idle->setObjectName(QStringLiteral("messagePane"));
    // Stretch 1 lets the idle message take the spare width, while the permanent widgets stay at
    // the right.
    bar->addWidget(idle, 1);
    bar->addPermanentWidget(m_encodingControls->encodingPane());
    bar->addPermanentWidget(m_encodingControls->lineBreakPane());

    // updateLockPanes reads pane i with LockKeyState key i, so this order must follow that enum
    // from CapsLock to ScrollLock.
    const char* const names[] = {"capsPane", "numPane", "scrollPane"};
    for (int i = 0; i < 3; ++i) {
        m_lockPanes[i] = new QLabel;
        m_lockPanes[i]->setObjectName(QString::fromLatin1(names[i]));
        m_lockPanes[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_lockPanes[i]->setAlignment(Qt::AlignCenter);
        // Wide enough for the longest text, "SCRL", so a pane keeps its width when its key turns
        // off and its text empties.
        m_lockPanes[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        bar->addPermanentWidget(m_lockPanes[i]);
    }
    m_positionPane = new QLabel;
    m_positionPane->setObjectName(QStringLiteral("positionPane"));
    m_positionPane->setToolTip(QStringLiteral("Line and column of the cursor"));
    // Sized for a five-digit line and a three-digit column, so the pane does not jump in width as
    // the cursor moves.
    m_positionPane->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Ln 99999, Col 999")) + 10);
    bar->addPermanentWidget(m_positionPane);

    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &CMainFrame::updateLockPanes);
    poll->start(kLockPollMs);
    // Fills the panes at once instead of waiting for the first tick.
    updateLockPanes();

    // Checked before the toggled connection exists, while the bar is visible anyway; loadBarState
    // sets both again later.
    m_actStatusBar->setChecked(true);
    connect(m_actStatusBar, &QAction::toggled, bar, &QWidget::setVisible);
}

void CMainFrame::updatePositionPane()
{
    // Counted from 1 as people count; the column in characters, a tab as one.
    int line = 0;
    int index = 0;
    m_view->getCursorPosition(&line, &index);
    const auto position = m_view->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const auto lineStart =
        m_view->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // Counting characters between the line start and the cursor makes a multibyte character one
    // column. After "é", the position is two bytes in, the count is 1 and the pane shows Col 2.
    const auto column = m_view->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, lineStart, position);
    // line comes zero-based from getCursorPosition, so both values are shifted by one.
    m_positionPane->setText(QStringLiteral("Ln %1, Col %2").arg(line + 1).arg(column + 1));
}

void CMainFrame::releaseCommandKeys()
{
    // A key the window's commands use reaches the command, never the text widget's own binding.
    QList<QKeySequence> keys;
    // actions() holds the commands added through addCommand; recent-file actions are only inserted
    // into the menu, so they add no keys.
    for (const QAction* action : actions())
        keys += action->shortcuts();
    m_view->releaseKeys(keys);
}

void CMainFrame::updateLockPanes()
{
    const QString texts[] = {QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")};
    // Each pane shows its text only while its key is on, and an empty string otherwise.
    for (int key = LockKeyState::CapsLock; key <= LockKeyState::ScrollLock; ++key)
        m_lockPanes[key]->setText(m_lockKeys->isOn(static_cast<LockKeyState::Key>(key)) ? texts[key] : QString());
}

// --- Commands -----------------------------------------------------------------

void CMainFrame::updateCommands()
{
    // Runs on every command-state change of the view and every clipboard change, so the enabling
    // here is never computed from stale values.
    const bool hasText = m_view->textLength() > 0;
    const bool hasSelection = m_view->hasSelectedText();
    m_actUndo->setEnabled(m_view->isUndoAvailable());
    m_actRedo->setEnabled(m_view->isRedoAvailable());
    m_actCut->setEnabled(hasSelection);
    m_actCopy->setEnabled(hasSelection);
    // Paste is enabled only while the clipboard holds text.
    m_actPaste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    m_actClean->setEnabled(hasText);
    m_actFind->setEnabled(hasText);
    m_actReplace->setEnabled(hasText);
    // Find Next needs both text to search and an earlier search text.
    m_actFindNext->setEnabled(hasText && m_view->canFindNext());
    m_actSend->setEnabled(CTersaDoc::mailAvailable());
    m_actShowChanges->setEnabled(m_view->hasLastClean());
    // The check mark follows the view, so it clears when the view stops showing the changes.
    m_actShowChanges->setChecked(m_view->changesShown());
}

void CMainFrame::updateTitle()
{
    // "[*]" is where the window shows its modified mark.
    setWindowTitle(m_doc->GetTitle() + QStringLiteral("[*] - ") + Messages::text(Messages::IdsAppTitle));
    // A document titled "notes.txt" gives "notes.txt[*] - " followed by the application title, and
    // Qt shows the mark in place of [*] only while the window is modified.
    setWindowModified(m_doc->IsModified());
}

void CMainFrame::updateRecentMenu()
{
    // Deleting the old actions also takes them out of the menu before the new list goes in.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    const QStringList& files = m_recentFiles.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // An '&' in a file name is shown, not taken for a mnemonic.
        const QString shown = QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the mnemonic: the first file reads "&1 path" and is chosen with 1 while
        // the menu is open.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this);
        action->setObjectName(QStringLiteral("actionRecentFile%1").arg(i + 1));
        action->setStatusTip(QStringLiteral("Open this document"));
        // path is captured by value, so each action opens the file it was built for, even after
        // the list changes.
        connect(action, &QAction::triggered, this, [this, path] { OpenDocumentFile(path); });
        // Each action is inserted just before m_exitSeparator, after the one before it, so the
        // menu keeps the list's order.
        m_fileMenu->insertAction(m_exitSeparator, action);
        m_recentActions.append(action);
    }
    m_recentSeparator->setVisible(!files.isEmpty());
}

void CMainFrame::OnFileNew()
{
    // SaveModified returns false when the user cancels the save question, and the current document
    // then stays.
    if (m_doc->SaveModified())
        m_doc->OnNewDocument();
}

void CMainFrame::OnFileOpen()
{
    FileDialog::Request request;
    request.mode = FileDialog::Mode::Open;
    request.title = QStringLiteral("Open");
    request.objectName = QStringLiteral("openDialog");
    request.nameFilters = {QStringLiteral("Text Files (*.txt)"), QStringLiteral("E-Mail Messages (*.eml *.mbox)"),
                           QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("txt");
    // Start where the user works: the open document's folder, else the last file's.
    QString near = m_doc->GetPathName();
    if (near.isEmpty() && !m_recentFiles.files().isEmpty())
        near = m_recentFiles.files().constFirst();
    // The directory is set only while that folder still exists; otherwise the dialog chooses its
    // own starting place.
    if (!near.isEmpty() && QFileInfo(near).absoluteDir().exists())
        request.directory = QFileInfo(near).absolutePath();
    const QString chosen = FileDialog::choose(this, request);
    if (!chosen.isEmpty())
        OpenDocumentFile(chosen);
}

bool CMainFrame::OpenDocumentFile(const QString& path)
{
    // Cancelling the save question opens nothing and leaves the recent list alone.
    if (!m_doc->SaveModified())
        return false;
    if (m_doc->OnOpenDocument(path))
        return true;
    // A recent file that no longer opens leaves the list.
    if (m_recentFiles.files().contains(path)) {
        // Only a path that is in the list is removed, and only after the open itself failed.
        m_recentFiles.remove(path);
        updateRecentMenu();
    }
    return false;
}

void CMainFrame::printDocument()
{
    // The title is set before each print, so printouts and previews carry the document's current
    // name.
    m_printer->setDocumentTitle(m_doc->GetTitle());
    m_view->printTo(*m_printer);
}

void CMainFrame::OnFilePrint()
{
    // Suggests a PDF name from the document's path and title before the dialog opens.
    m_printer->suggestPdfFor(m_doc->GetPathName(), m_doc->GetTitle());
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The Selection range is offered only while text is selected.
    if (m_view->hasSelectedText())
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The cast reaches QPrinter::printRange(), which DocumentPrinter's own printRange overload
    // hides, to read the range chosen in the dialog.
    if (static_cast<QPrinter&>(*m_printer).printRange() == QPrinter::Selection) {
        int fromLine = 0;
        int fromIndex = 0;
        int toLine = 0;
        int toIndex = 0;
        m_view->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        // Only the first and last selected line numbers are passed on.
        m_printer->printRange(m_view, fromLine, toLine);
        return;
    }
    printDocument();
}

void CMainFrame::OnFilePrintPreview()
{
    m_printer->setDocumentTitle(m_doc->GetTitle());
    QPrintPreviewDialog preview(m_printer.get(), this);
    preview.setObjectName(QStringLiteral("printPreviewDialog"));
    // The preview was built on m_printer, so printing to m_printer draws its pages; the signal
    // comes again whenever the preview must redraw.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this] { printDocument(); });
    preview.exec();
}

void CMainFrame::OnFilePrintSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("printSetupDialog"));
    // Whatever is chosen stays in m_printer for later printing and previews.
    dialog.exec();
}

void CMainFrame::OnNextPane()
{
    // The view is the window's only pane.
    m_view->setFocus(Qt::OtherFocusReason);
}

// --- Placement and bars ---------------------------------------------------------

void CMainFrame::writePlacement()
{
    int status = ShowNormal;
    if (isMinimized())
        status = ShowMinimized;
    else if (isMaximized())
        status = ShowMaximized;
    // While the window is minimized or maximized, its normal geometry is stored, so the next start
    // gets the frame it had before.
    const QRect restored =
        (isMinimized() || isMaximized()) && normalGeometry().isValid() ? normalGeometry() : geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Stored relative to the primary work area: a window at (100, 50), 800 by 600, with the origin
    // at (0, 0) stores Top 50, Left 100, Bottom 650 and Right 900.
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    m_settings.beginGroup(kFrameSection);
    m_settings.setValue(QStringLiteral("Status"), status);
    m_settings.setValue(QStringLiteral("Top"), restored.top() - origin.y());
    m_settings.setValue(QStringLiteral("Left"), restored.left() - origin.x());
    // Bottom and Right are top plus height and left plus width, one past QRect's bottom() and
    // right(), so showInitially gets the size back by subtraction.
    m_settings.setValue(QStringLiteral("Bottom"), restored.top() + restored.height() - origin.y());
    m_settings.setValue(QStringLiteral("Right"), restored.left() + restored.width() - origin.x());
    m_settings.endGroup();
}

void CMainFrame::showInitially()
{
    // -1 marks a value that was not stored.
    int values[5] = {-1, -1, -1, -1, -1};
    const char* const keys[5] = {"Status", "Top", "Left", "Bottom", "Right"};
    m_settings.beginGroup(kFrameSection);
    for (int i = 0; i < 5; ++i) {
        values[i] = m_settings.value(QString::fromLatin1(keys[i]), -1).toInt();
        // Reading stops at the first missing key, and the later values stay -1.
        if (values[i] == -1)
            break;
    }
    m_settings.endGroup();
    // A single -1 is enough to treat the whole placement as absent.
    const bool complete = std::none_of(std::begin(values), std::end(values), [](int v) { return v == -1; });
    if (!complete) {
        // The first start: a window of a useful size, placed by the window manager.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            resize(screen->availableGeometry().size() * 3 / 4);
        show();
        return;
    }
    const auto [status, top, left, bottom, right] = values;
    // Stored in the primary work area's coordinates; brought back onto the
    // screens there are now (a monitor may be gone, the scale factor changed).
    QList<QRect> workAreas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        workAreas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            workAreas.append(screen->availableGeometry());
    }
    const QPoint origin = primary ? primary->availableGeometry().topLeft() : QPoint();
    // Undoes writePlacement's offset: with the example, width 900 - 100 = 800 and height 650 - 50
    // = 600.
    const QRect stored(left + origin.x(), top + origin.y(), right - left, bottom - top);
    setGeometry(WindowPlacement::fitToScreens(stored, workAreas));
    // ShowMaximized shows the window maximized; the three minimized codes show it minimized;
    // ShowNormal and any other stored value show it normally.
    switch (status) {
    case ShowMaximized: showMaximized(); break;
    case ShowMinimized:
    case Minimize:
    case ShowMinNoActive: showMinimized(); break;
    default: show(); break;
    }
}

void CMainFrame::loadBarState()
{
    m_settings.beginGroup(kBarSection);
    const QByteArray state = m_settings.value(QStringLiteral("State")).toByteArray();
    const bool statusBarVisible = m_settings.value(QStringLiteral("StatusBar"), true).toBool();
    m_settings.endGroup();
    // Without a stored state, the toolbar keeps the layout it was built with.
    if (!state.isEmpty())
        restoreState(state);
    // The status bar is visible unless the profile says otherwise, and its check mark is set to
    // match.
    m_actStatusBar->setChecked(statusBarVisible);
    statusBar()->setVisible(statusBarVisible);
}

void CMainFrame::saveBarState()
{
    m_settings.beginGroup(kBarSection);
    // saveState records the toolbar under its object name for restoreState to find.
    m_settings.setValue(QStringLiteral("State"), saveState());
    m_settings.setValue(QStringLiteral("StatusBar"), m_actStatusBar->isChecked());
    m_settings.endGroup();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Written on every close request, even one the save question cancels.
    writePlacement();
    // Placement and bar state are both written before the save question, so a cancelled close has
    // stored them too.
    saveBarState();
    if (!m_doc->SaveModified()) {
        // SaveModified returning false means the user cancelled, so the window stays open.
        event->ignore();
        return;
    }
    event->accept();
    // closed is emitted only for a close that was accepted.
    emit closed();
}
