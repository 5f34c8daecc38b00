#pragma once

#include <QMainWindow>

#include <memory>

class CTersaDoc;
class CTersaView;
class EncodingControls;
class LockKeyState;
class QLabel;
class QMenu;
class QSettings;
class DocumentPrinter;
class QToolBar;
class RecentFileList;
class TersaCore;

/**
 * The main window: the editing view with its document, the menus, the toolbar
 * and the status bar, and the placement remembered in the profile's "Frame".
 */
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    CMainFrame(TersaCore& core, QSettings& settings, RecentFileList& recentFiles, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTersaDoc* document() const { return m_doc; }
    CTersaView* view() const { return m_view; }
    DocumentPrinter& printer() { return *m_printer; }

    /** Shows the window where and how it was last closed (or as Qt places it). */
    void showInitially();
    /** Opens path after the save question (File Open, recent files). */
    bool OpenDocumentFile(const QString& path);
    /** Prints the document on the printer as it is set up. */
    void printDocument();

signals:
    void aboutRequested();
    /** File > "Program Options..." or its toolbar button. */
    void programOptionsRequested();
    /** The window accepted a close request: the program ends. */
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    QAction* addCommand(const char* name, const QString& text, const QString& prompt, const QString& tip = {},
                        const QString& icon = {});

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnNextPane();
    void updateCommands();
    void updateTitle();
    void updateRecentMenu();
    void updateLockPanes();
    void updatePositionPane();
    void releaseCommandKeys();
    void writePlacement();
    void loadBarState();
    void saveBarState();

    QSettings& m_settings;
    RecentFileList& m_recentFiles;
    CTersaView* m_view = nullptr;
    CTersaDoc* m_doc = nullptr;
    std::unique_ptr<DocumentPrinter> m_printer;
    std::unique_ptr<LockKeyState> m_lockKeys;
    EncodingControls* m_encodingControls = nullptr;

    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr; // shown only above a non-empty list
    QAction* m_exitSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QLabel* m_lockPanes[3] = {};
    QLabel* m_positionPane = nullptr;

    QAction* m_actNew = nullptr;
    QAction* m_actOpen = nullptr;
    QAction* m_actSave = nullptr;
    QAction* m_actSaveAs = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actPrintPreview = nullptr;
    QAction* m_actPrintSetup = nullptr;
    QAction* m_actSend = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actUndo = nullptr;
    QAction* m_actRedo = nullptr;
    QAction* m_actCut = nullptr;
    QAction* m_actCopy = nullptr;
    QAction* m_actPaste = nullptr;
    QAction* m_actSelectAll = nullptr;
    QAction* m_actClean = nullptr;
    QAction* m_actFind = nullptr;
    QAction* m_actFindNext = nullptr;
    QAction* m_actReplace = nullptr;
    QAction* m_actToolBar = nullptr;
    QAction* m_actStatusBar = nullptr;
    QAction* m_actShowChanges = nullptr;
    QAction* m_actHelpTopics = nullptr;
    QAction* m_actHelp = nullptr;
    QAction* m_actContextHelp = nullptr;
    QAction* m_actAbout = nullptr;
    QAction* m_actProgramOptions = nullptr;
    QAction* m_actNextPane = nullptr;
    QAction* m_actPrevPane = nullptr;
};
