/*
 * Gives every user message from one string table keyed by id. It fills the message's placeholders
 * from arguments and shows it in a QMessageBox titled with the IdsAppTitle text. A hook can take
 * the place of the box; the hook receives the finished text. Questions whose Yes discards work get
 * No as the default button, so pressing Enter declines them.
 */
#include "common/Messages.h"

#include <QHash>
#include <QRegularExpression>

namespace {

Messages::Hook& hook()
{
    // Empty by default; an empty std::function tests false, so show then builds a real message
    // box.
    static Messages::Hook theHook;
    return theHook;
}

const QHash<int, QString>& stringTable()
{
    // Built on the first call. Texts use printf-style %s and %d placeholders, which format fills
    // in order.
    static const QHash<int, QString> table{
        {Messages::IdsAppTitle, QStringLiteral("Tersa")},
        {Messages::IdsIdleMessage, QStringLiteral("For Help, press F1")},
        {Messages::IdsCharSetFailed,
         QStringLiteral("Insuffient memory to complete this operation.  "
                        "Please close other windows and try again.")},
        {Messages::IdsNameExists, QStringLiteral("The name [%s] already exists.  Please enter a new name.")},
        {Messages::IdsConversionFailed, QStringLiteral("Problem with the conversion.")},
        {Messages::IdsConversionTooSmall, QStringLiteral("Problem with the conversion.  Value too small.")},
        {Messages::IdsRenameCharFailed, QStringLiteral("An error occurred while renaming the character.")},
        {Messages::IdsSaveCharFailed,
         QStringLiteral("An error occurred while saving the character.  "
                        "The entry was deleted by the operation.  Please try again.")},
        {Messages::IdsSaveReplacementFailed,
         QStringLiteral("An error occurred while saving the replacement string.  "
                        "The entry was deleted by the operation.  Please try again.")},
        {Messages::IdsFindStringExists, QStringLiteral("The find string [%s] already exists.  Please try again.")},
        {Messages::IdsCompareStringExists,
         QStringLiteral("The comparison string [%s] already exists.  Please try again.")},
        {Messages::IdsSaveCompareFailed,
         QStringLiteral("An error occurred while saving the comparison string.  "
                        "The entry was deleted by the operation.  Please try again.")},
        {Messages::IdsConfirmDelete, QStringLiteral("Are you sure you want to remove the selected items?")},
        {Messages::IdsConfirmDefaults, QStringLiteral("Are you sure you want to restore the defaults for this list?")},
        {Messages::IdsUnknownError,
         QStringLiteral("An unknown error occurred while processing the document.\n\n"
                        "Tersa cannot determine if the document has been damaged.\n\n"
                        "Do not save the document unless you have a backup.")},
        {Messages::IdsMemoryError,
         QStringLiteral("A memory related error occurred while processing the document.\n\n"
                        "Generally, this error occurrs when working with large files in Windows 95/98.\n\n"
                        "Do not save the document unless you have a backup.")},
        {Messages::IdsLargeFile,
         QStringLiteral("The file you are about to open has more than %d bytes.\n\n"
                        "Tersa can edit it, but opening, cleaning and saving a large file take longer, "
                        "and the whole text is held in memory.\n\n"
                        "Continue opening this file?")},
        {Messages::IdsFailedToOpen, QStringLiteral("Failed to open document.")},
        {Messages::IdsFailedToSave, QStringLiteral("Failed to save document.")},
        {Messages::IdsAskToSave, QStringLiteral("Save changes to %s?")},
        {Messages::IdsFileTooLarge, QStringLiteral("The file is too large to open.")},
        {Messages::IdsNotCp1252,
         QStringLiteral("%s holds characters that a Windows-1252 text file cannot hold.\n\n"
                        "Save it as UTF-8 instead?")},
        {Messages::IdsReopenDiscards,
         QStringLiteral("%s has changes that are not saved.  Reopening it discards them.\n\n"
                        "Reopen it anyway?")},
        {Messages::IdsFileNotFound, QStringLiteral("Cannot open %s.\n\nThe file does not exist.")},
        {Messages::IdsNotRegularFile,
         QStringLiteral("Cannot open %s.\n\nIt is a device, a FIFO or a socket, not a file that can be edited.")},
        {Messages::IdsFileAccessDenied,
         QStringLiteral("Cannot open %s.\n\nYou do not have permission to read this file.")},
        {Messages::IdsCannotSave,
         QStringLiteral("Cannot save %s.\n\n%s\n\nThe document is not saved; the file on disk is as it was.")},
        {Messages::IdsProfileSetAside,
         QStringLiteral("The profile %s could not be read: %s.\n\n"
                        "It was moved to %s, so nothing in it is lost.  "
                        "Tersa starts with the built-in rule lists and settings.")},
        {Messages::IdsProfileKept,
         QStringLiteral("The profile %s could not be read: %s.\n\n"
                        "Tersa leaves it as it is and does not save its rule lists and settings "
                        "while it runs.")},
        {Messages::IdsProfileNotSaved,
         QStringLiteral("The rule lists and settings could not be saved to %s.\n\n"
                        "The changes made to them while Tersa ran are lost.  Check that the disk "
                        "is not full and that the file may be written.")},
        {Messages::IdsSendFailed, QStringLiteral("The document could not be handed to the mail program.")},
        {Messages::IdsCannotOpen, QStringLiteral("Cannot open %s.\n\n%s")},
        {Messages::IdsChangedOnDisk,
         QStringLiteral("%s has been changed on disk by another program.\n\n"
                        "Reload it from disk?  Choose No to keep the text you see; "
                        "saving it will then ask before it overwrites the other program's changes.")},
        {Messages::IdsRemovedFromDisk,
         QStringLiteral("%s has been deleted or moved on disk by another program.\n\n"
                        "The text is still open here; save it to write the file again.")},
        {Messages::IdsOverwriteChanged,
         QStringLiteral("%s has been changed on disk since it was opened or saved here.\n\n"
                        "Save anyway and overwrite the changes on disk?")},
        {Messages::IdsNoMailProgram,
         QStringLiteral("The document could not be sent: no mail program is set up.\n\n"
                        "Choose a default mail program in your desktop's settings and try again.\n\n%s")},
        {Messages::IdsMailProgramFailed,
         QStringLiteral("The document could not be sent: the mail program ended with an error.\n\n%s")},
        {Messages::IdsSavedBesideOnly,
         QStringLiteral("Cannot save %s.\n\n%s\n\n"
                        "The file may now be incomplete.  The full text is saved in %s.")},
    };
    return table;
}

// Fills the placeholders in order: printf-style "%d" and "%s", or Qt's "%1".
QString format(QString message, const QStringList& args)
{
    // Only %d and %s count as printf placeholders; the %1-style fallback below handles Qt
    // placeholders.
    static const QRegularExpression printfStyle(QStringLiteral("%[ds]"));
    // Example: with "Cannot save %s.\n\n%s" and args {"a.txt", "x%sy"}, the first %s at index 12
    // becomes "a.txt" and from moves to 17. The second %s then becomes "x%sy", and the search
    // never looks inside it again.
    qsizetype from = 0; // past the last insertion: a "%s" inside an argument stays as typed
    for (const QString& arg : args) {
        // Each argument fills the next printf placeholder after from. Once none is left,
        // QString::arg fills the lowest-numbered %N instead.
        const QRegularExpressionMatch match = printfStyle.match(message, from);
        if (match.hasMatch()) {
            message.replace(match.capturedStart(), match.capturedLength(), arg);
            from = match.capturedStart() + arg.size();
        } else {
            message = message.arg(arg);
        }
    }
    return message;
}

// Questions whose Yes throws work away: Enter alone must not do that.
bool discardsWork(int id)
{
    // This covers reopening with unsaved changes, deleting items, restoring defaults, reloading a
    // file changed on disk, and overwriting such a file.
    return id == Messages::IdsReopenDiscards || id == Messages::IdsConfirmDelete || id == Messages::IdsConfirmDefaults
        || id == Messages::IdsChangedOnDisk || id == Messages::IdsOverwriteChanged;
}

} // namespace

QString Messages::text(int id)
{
    // An id missing from the table gives an empty string.
    return stringTable().value(id);
}

QMessageBox::StandardButton Messages::show(QWidget* parent, int id, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons, const QStringList& args)
{
    // The text is formatted before the hook check, so tests see the same finished text a user
    // would.
    const QString message = format(text(id), args);
    if (hook())
        return hook()(id, icon, buttons, message);
    QMessageBox box(icon, text(IdsAppTitle), message, buttons, parent);
    // Each box gets the object name "message" plus its id, for example "message32513" for 0x7F01.
    box.setObjectName(QStringLiteral("message%1").arg(id));
    // No becomes the default only when the box has a No button; otherwise Qt chooses the default.
    if (discardsWork(id) && buttons.testFlag(QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    // With standard buttons only, exec returns the clicked button's StandardButton value, so the
    // cast keeps that value.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Messages::setHook(Hook hook)
{
    ::hook() = std::move(hook);
}
