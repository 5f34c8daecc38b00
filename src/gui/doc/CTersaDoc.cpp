#include "doc/CTersaDoc.h"

#include "doc/CTersaView.h"
#include "common/FileDialog.h"
#include "common/Messages.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const char* const kMailProgram = "xdg-email";

// A wait cursor for the length of a scope.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CTersaDoc::CTersaDoc(CTersaView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
    setObjectName(QStringLiteral("document"));
    connect(&m_view, &QsciScintilla::textChanged, this, [this] {
        if (!m_loading)
            SetModifiedFlag(true);
    });
    connect(&m_view, &CTersaView::cleaned, this, [this] { SetModifiedFlag(true); });
}

CTersaDoc::~CTersaDoc() = default;

QWidget* CTersaDoc::dialogParent() const
{
    return m_view.window();
}

void CTersaDoc::SetModifiedFlag(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}

QString CTersaDoc::GetTitle() const
{
    return m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
}

void CTersaDoc::setPathName(const QString& path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    emit titleChanged(GetTitle());
}

bool CTersaDoc::OnNewDocument()
{
    m_loading = true;
    m_view.ReplaceWholeText(QByteArray());
    m_loading = false;
    m_view.setEolMode(QsciScintilla::EolUnix);
    setEncoding(TextEncoding::Windows1252, false);
    setPathName(QString());
    SetModifiedFlag(false);
    return true;
}

bool CTersaDoc::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportOpenFailure(path);
        SetModifiedFlag(false);
        return false;
    }
    const qint64 length = file.size();
    file.close();

    // Bytes, not characters: 32767 bytes open at once, 32768 ask.
    if (length > kLargeFileBytes
        && Messages::show(dialogParent(), Messages::IdsLargeFile, QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No, {QString::number(kLargeFileBytes)})
               != QMessageBox::Yes) {
        SetModifiedFlag(false);
        return false;
    }

    std::string bytes;
    if (!readFile(path, bytes))
        return false;

    WaitCursor wait;
    loadBytes(bytes, TextCodec::detect(bytes));
    setPathName(path);
    SetModifiedFlag(false);
    emit fileUsed(m_path);
    return true;
}

bool CTersaDoc::ReopenWithEncoding(TextEncoding encoding)
{
    if (m_path.isEmpty())
        return false;
    if (m_bModified
        && Messages::show(dialogParent(), Messages::IdsReopenDiscards, QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No, {GetTitle()})
               != QMessageBox::Yes)
        return false;
    std::string bytes;
    if (!readFile(m_path, bytes))
        return false;
    loadBytes(bytes, encoding);
    SetModifiedFlag(false);
    return true;
}

void CTersaDoc::loadBytes(const std::string& bytes, TextEncoding encoding)
{
    bool bom = false;
    const QByteArray text = TextCodec::toUtf8(bytes, encoding, &bom);
    m_loading = true;
    m_view.ReplaceWholeText(text);
    m_loading = false;
    setEolModeFrom(bytes);
    setEncoding(encoding, bom);
}

void CTersaDoc::setEncoding(TextEncoding encoding, bool bom)
{
    m_encoding = encoding;
    m_bom = bom;
    m_view.setDocumentEncoding(encoding);
    emit encodingChanged();
}

bool CTersaDoc::readFile(const QString& path, std::string& bytes)
{
    WaitCursor wait;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportOpenFailure(path);
        return false;
    }
    if (file.size() > kMaximumFileBytes) {
        Messages::show(dialogParent(), Messages::IdsFileTooLarge, QMessageBox::Warning);
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Messages::show(dialogParent(), Messages::IdsFailedToOpen, QMessageBox::Warning);
        return false;
    }
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

void CTersaDoc::reportOpenFailure(const QString& path)
{
    // Say which file and why, where the reason is known.
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        Messages::show(dialogParent(), Messages::IdsFileNotFound, QMessageBox::Warning, QMessageBox::Ok, {name});
    else if (info.isFile() && !info.isReadable())
        Messages::show(dialogParent(), Messages::IdsFileAccessDenied, QMessageBox::Warning, QMessageBox::Ok,
                       {name});
    else
        Messages::show(dialogParent(), Messages::IdsFailedToOpen, QMessageBox::Warning);
}

void CTersaDoc::setEolModeFrom(const std::string& bytes)
{
    // Typed line breaks follow the file's first one.
    const auto at = bytes.find_first_of("\r\n");
    QsciScintilla::EolMode mode = QsciScintilla::EolUnix;
    if (at != std::string::npos && bytes[at] == '\r')
        mode = at + 1 < bytes.size() && bytes[at + 1] == '\n' ? QsciScintilla::EolWindows
                                                              : QsciScintilla::EolMac;
    m_view.setEolMode(mode);
}

bool CTersaDoc::OnSaveDocument(const QString& path)
{
    const QByteArray text = m_view.utf8Text();
    TextEncoding encoding = m_encoding;
    std::optional<std::string> bytes = TextCodec::fromUtf8(text, encoding, m_bom);
    if (!bytes) {
        // Never a '?' in place of a character: UTF-8 holds them all.
        if (Messages::show(dialogParent(), Messages::IdsNotCp1252, QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::Cancel, {GetTitle()})
            != QMessageBox::Yes)
            return false;
        encoding = TextEncoding::Utf8;
        bytes = TextCodec::fromUtf8(text, encoding);
    }
    WaitCursor wait;
    // Written beside the old file and renamed over it: a failure leaves the old file whole.
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly)
                       && file.write(bytes->data(), static_cast<qint64>(bytes->size()))
                              == static_cast<qint64>(bytes->size())
                       && file.commit();
    if (!saved) {
        const QString reason = file.errorString();
        file.cancelWriting();
        // Which file and why, so the user can pick another place.
        if (reason.isEmpty())
            Messages::show(dialogParent(), Messages::IdsFailedToSave, QMessageBox::Warning);
        else
            Messages::show(dialogParent(), Messages::IdsCannotSave, QMessageBox::Warning, QMessageBox::Ok,
                           {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason});
        return false;
    }
    const bool renamed = QFileInfo(path).absoluteFilePath() != m_path;
    if (encoding != m_encoding)
        setEncoding(encoding, false);
    setPathName(path);
    SetModifiedFlag(false);
    if (renamed)
        emit fileUsed(m_path);
    return true;
}

bool CTersaDoc::DoFileSave()
{
    if (m_path.isEmpty())
        return DoSaveAs();
    return OnSaveDocument(m_path);
}

bool CTersaDoc::DoSaveAs()
{
    FileDialog::Request request;
    request.mode = FileDialog::Mode::Save;
    request.title = QStringLiteral("Save As");
    request.objectName = QStringLiteral("saveAsDialog");
    request.nameFilters = {QStringLiteral("Text Files (*.txt)")};
    request.defaultSuffix = QStringLiteral("txt");
    request.selectedFile = m_path.isEmpty() ? GetTitle() + QStringLiteral(".txt") : m_path;
    const QString chosen = FileDialog::choose(dialogParent(), request);
    if (chosen.isEmpty())
        return false;
    return OnSaveDocument(chosen);
}

bool CTersaDoc::SaveModified()
{
    if (!m_bModified)
        return true;
    switch (Messages::show(dialogParent(), Messages::IdsAskToSave, QMessageBox::Warning,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, {GetTitle()})) {
    case QMessageBox::Yes:
        return DoFileSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CTersaDoc::mailAvailable()
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(kMailProgram)).isEmpty();
}

void CTersaDoc::OnFileSendMail()
{
    std::optional<std::string> bytes = TextCodec::fromUtf8(m_view.utf8Text(), m_encoding, m_bom);
    if (!bytes) // a copy in UTF-8 rather than one with characters lost
        bytes = TextCodec::fromUtf8(m_view.utf8Text(), TextEncoding::Utf8);
    // The attachment is a copy named after the document; it stays until the
    // program ends, since the mail program may read it later.
    m_mailFolder = std::make_unique<QTemporaryDir>();
    QString name = GetTitle();
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    const QString copy = m_mailFolder->filePath(name);
    QFile file(copy);
    const bool written = m_mailFolder->isValid() && file.open(QIODevice::WriteOnly)
                         && file.write(bytes->data(), static_cast<qint64>(bytes->size()))
                                == static_cast<qint64>(bytes->size());
    file.close();
    if (!written || !QProcess::startDetached(QString::fromLatin1(kMailProgram), {QStringLiteral("--attach"), copy}))
        Messages::show(dialogParent(), Messages::IdsSendFailed, QMessageBox::Warning);
}
