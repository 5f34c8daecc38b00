#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

/**
 * The program's message boxes. Every user message is a string-table entry keyed
 * by its id; tests answer the boxes through the hook instead of a modal loop.
 */
class Messages
{
public:
    // Ids of the string table (the numbers the program has always used).
    enum Id : int {
        IdsAppTitle = 57344,    // "Tersa"
        IdsIdleMessage = 57345, // "For Help, press F1"
        IdsCharSetFailed = 57348,
        IdsNameExists = 57349,
        IdsConversionFailed = 57350,
        IdsConversionTooSmall = 57351,
        IdsRenameCharFailed = 57352,
        IdsSaveCharFailed = 57353,
        IdsSaveReplacementFailed = 57354,
        IdsFindStringExists = 57355,
        IdsCompareStringExists = 57356,
        IdsSaveCompareFailed = 57357,
        IdsConfirmDelete = 57358,
        IdsConfirmDefaults = 57359,
        IdsUnknownError = 57361,
        IdsMemoryError = 57362,
        IdsLargeFile = 57363,
        IdsFailedToOpen = 61697,
        IdsFailedToSave = 61698,
        IdsAskToSave = 61699,
        IdsFileTooLarge = 61701,
        IdsNotCp1252 = 0x7F01, // a Windows-1252 file cannot hold a character: save as UTF-8?
        IdsSendFailed = 0x7F02,
        // 0x7F03 is retired: rule lists now hold any character.
        IdsReopenDiscards = 0x7F04,    // reopening in another encoding drops the changes
        IdsFileNotFound = 0x7F05,      // the file to open does not exist
        IdsFileAccessDenied = 0x7F06,  // the file to open may not be read
        IdsCannotSave = 0x7F07,        // a save failed, with the file and the system's reason
        IdsProfileSetAside = 0x7F08,   // the profile could not be read and was moved aside
        IdsProfileKept = 0x7F09,       // the profile could not be read nor moved: it is left alone
        IdsProfileNotSaved = 0x7F0A,   // the exit could not write the profile
        IdsNotRegularFile = 0x7F10,    // the file to open is a device, FIFO or socket
        IdsCannotOpen = 0x7F40,        // a file cannot be opened, with the file and the reason
        IdsChangedOnDisk = 0x7F41,     // another program changed the open file: reload?
        IdsRemovedFromDisk = 0x7F42,   // another program deleted or moved the open file
        IdsOverwriteChanged = 0x7F43,  // saving would overwrite changes made on disk: save anyway?
        IdsNoMailProgram = 0x7F44,     // xdg-email found no mail program
        IdsMailProgramFailed = 0x7F45, // xdg-email ended with an error
        IdsSavedBesideOnly = 0x7F46,   // an in-place save failed; the full text is in a file beside it
    };

    using Hook = std::function<QMessageBox::StandardButton(int id, QMessageBox::Icon icon,
                                                           QMessageBox::StandardButtons buttons, const QString& text)>;

    /** The string-table text of an id (empty when there is none). */
    static QString text(int id);

    /**
     * Shows the message with the string-table text of id, with %1... replaced by
     * args, and returns the button the user chose.
     */
    static QMessageBox::StandardButton show(QWidget* parent, int id, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            const QStringList& args = {});

    /** Replaces the message box (tests); an empty hook restores it. */
    static void setHook(Hook hook);
};
