/*
 * Builds the program's Open and Save As dialogs from a Request and returns the chosen path, or an
 * empty string on Cancel. A hook installed with setHook takes the place of the whole dialog.
 */
#include "common/FileDialog.h"

#include "common/FileDialogSize.h"

#include <QFileDialog>

namespace {

FileDialog::Hook& hook()
{
    static FileDialog::Hook theHook;
    return theHook;
}

} // namespace

QString FileDialog::choose(QWidget* parent, const Request& request)
{
    // The installed hook answers before any QFileDialog is created.
    if (hook())
        return hook()(request);

    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(request.objectName);
    if (request.mode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Open accepts only a file that already exists.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.selectedFile.isEmpty())
        dialog.selectFile(request.selectedFile);
    fitFileDialogColumns(dialog);
    // Cancel, or an accept with nothing selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void FileDialog::setHook(Hook hook)
{
    ::hook() = std::move(hook);
}
