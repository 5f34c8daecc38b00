/*
 * Tests FileDialog::choose both ways it can answer: through a real QFileDialog, driven by the
 * withModal helper, and through a hook set with FileDialog::setHook that answers in the dialog's
 * place. saveRequest builds a Save request whose fields the first test reads back from the shown
 * dialog. The hook stays set until it is cleared with an empty function, so the second test clears
 * it before checking that the real dialog comes back.
 */
#include "common/FileDialog.h"
#include "support/ModalDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// selectedFile and directory together give the path that accepting the dialog returns.
FileDialog::Request saveRequest(const QString& directory)
{
    FileDialog::Request request;
    request.mode = FileDialog::Mode::Save;
    request.title = QStringLiteral("Save As");
    request.objectName = QStringLiteral("saveAsDialog");
    request.directory = directory;
    request.selectedFile = QStringLiteral("mail.txt");
    request.nameFilters = {QStringLiteral("Text Files (*.txt)")};
    request.defaultSuffix = QStringLiteral("txt");
    return request;
}

} // namespace

// Without a hook the request reaches a real dialog: its fields set the dialog up,
// Accept gives the selected path and Cancel an empty one.
TEST(FileDialogTest, ShowsTheRequestedDialogAndReturnsItsAnswer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString chosen;
    QFileDialog* seen = nullptr;
    bool saveMode = false;
    QString shownDir;
    // The handler copies what it sees into locals, since an ASSERT inside it returns only from the
    // lambda; the checks after withModal use those copies.
    const bool opened = withModal([&] { chosen = FileDialog::choose(nullptr, saveRequest(dir.path())); },
                                  [&](QDialog* modal) {
                                      seen = qobject_cast<QFileDialog*>(modal);
                                      ASSERT_NE(seen, nullptr);
                                      saveMode = seen->acceptMode() == QFileDialog::AcceptSave;
                                      shownDir = seen->directory().absolutePath();
                                      EXPECT_EQ(seen->windowTitle(), QStringLiteral("Save As"));
                                      EXPECT_EQ(seen->objectName(), QStringLiteral("saveAsDialog"));
                                      EXPECT_EQ(seen->defaultSuffix(), QStringLiteral("txt"));
                                      modal->accept(); // through QDialog: QFileDialog hides accept()
                                  });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(saveMode);
    EXPECT_EQ(shownDir, QDir(dir.path()).absolutePath());
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("mail.txt"));
    EXPECT_EQ(QFileInfo(chosen).absolutePath(), QDir(dir.path()).absolutePath());

    // Starting from a non-empty value shows that choose itself returns an empty string on Cancel.
    chosen = QStringLiteral("not cleared");
    EXPECT_TRUE(withModal([&] { chosen = FileDialog::choose(nullptr, saveRequest(dir.path())); },
                          [](QDialog* modal) { modal->reject(); }));
    EXPECT_TRUE(chosen.isEmpty());
}

TEST(FileDialogTest, HookAnswersInsteadOfTheDialogUntilCleared)
{
    std::vector<FileDialog::Mode> modes;
    FileDialog::setHook([&](const FileDialog::Request& request) {
        modes.push_back(request.mode);
        return QStringLiteral("/tmp/answer.txt");
    });
    // A default-constructed Request has the Open mode, as the hook records.
    FileDialog::Request open;
    EXPECT_EQ(FileDialog::choose(nullptr, open), QStringLiteral("/tmp/answer.txt"));
    EXPECT_EQ(modes, std::vector<FileDialog::Mode>{FileDialog::Mode::Open});
    // An empty function clears the hook.
    FileDialog::setHook({});

    // Cleared: the real dialog opens again.
    EXPECT_TRUE(withModal([&] { FileDialog::choose(nullptr, open); }, [](QDialog* modal) { modal->reject(); }));
    // Still one entry: the cleared hook was not called.
    EXPECT_EQ(modes.size(), 1U);
}
