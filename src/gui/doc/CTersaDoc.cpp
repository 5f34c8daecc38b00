#include "doc/CTersaDoc.h"

#include "doc/CTersaView.h"
#include "common/FileDialog.h"
#include "doc/DiskFileWatch.h"
#include "doc/SafeFileWriter.h"
#include "common/Messages.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <new>

namespace {

const char* const kMailProgram = "xdg-email";
// xdg-email's exit status when it finds no program to hand the mail to.
constexpr int kNoMailProgramStatus = 3;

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
    , m_diskWatch(new DiskFileWatch(this))
{
    setObjectName(QStringLiteral("document"));
    connect(m_diskWatch, &DiskFileWatch::changedOnDisk, this, &CTersaDoc::OnChangedOnDisk);
    connect(m_diskWatch, &DiskFileWatch::removedFromDisk, this, &CTersaDoc::OnRemovedFromDisk);
    // The widget knows when its text is back at the saved state (Undo after an
    // edit): the document follows it.
    connect(&m_view, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        if (!m_loading && modified != m_bModified)
            SetModifiedFlag(modified);
    });
    connect(&m_view, &CTersaView::cleaned, this, [this] { SetModifiedFlag(true); });
}

CTersaDoc::~CTersaDoc()
{
    // A mail program that is still open (xdg-email waits for some) outlives the
    // editor; destroying its QProcess would kill it with the mail half written.
    for (QProcess* mail : findChildren<QProcess*>()) {
        mail->disconnect();
        mail->setParent(nullptr);
    }
}

QWidget* CTersaDoc::dialogParent() const
{
    return m_view.window();
}

void CTersaDoc::SetModifiedFlag(bool modified)
{
    const bool changed = m_bModified != modified;
    m_bModified = modified;
    if (!modified)
        m_view.setModified(false); // the text as it is now is the saved state
    if (changed)
        emit modifiedChanged(modified);
}

QString CTersaDoc::GetTitle() const
{
    if (m_path.isEmpty())
        return m_mailOrigin.title.isEmpty() ? QStringLiteral("Untitled") : m_mailOrigin.title;
    return QFileInfo(m_path).fileName();
}

void CTersaDoc::setPathName(const QString& path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_mailOrigin = {};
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
    m_diskWatch->watch(QString());
    return true;
}

bool CTersaDoc::OpenCommandLineFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink() || !info.absoluteDir().exists())
        return OnOpenDocument(path);
    OnNewDocument();
    setPathName(path);
    m_diskWatch->watch(m_path);
    return true;
}

bool CTersaDoc::OnOpenDocument(const QString& path)
{
    if (MailOpener::isMailFile(path))
        return openMail(path);
    if (!isEditableFile(path)) {
        SetModifiedFlag(false);
        return false;
    }
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        reportOpenFailure(path, file.errorString());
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
    try {
        loadBytes(bytes, TextCodec::detect(bytes));
    } catch (const std::bad_alloc&) {
        OnNewDocument(); // whatever part of the text arrived is no document
        reportOpenFailure(path, QStringLiteral("There is not enough memory to hold it."));
        return false;
    }
    setPathName(path);
    SetModifiedFlag(false);
    m_diskWatch->watch(m_path);
    emit fileUsed(m_path);
    return true;
}

// A mail file's text is a new UTF-8 document named after the file, with no
// file of its own: Save proposes a .txt beside it and never writes over it.
bool CTersaDoc::openMail(const QString& path)
{
    std::optional<MailOpener::Document> mail = MailOpener(dialogParent()).open(path);
    if (!mail)
        return false;
    if (mail->text.size() > kLargeFileBytes
        && Messages::show(dialogParent(), Messages::IdsLargeFile, QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No, {QString::number(kLargeFileBytes)})
            != QMessageBox::Yes)
        return false;
    WaitCursor wait;
    m_loading = true;
    m_view.ReplaceWholeText(mail->text);
    m_loading = false;
    m_view.setEolMode(QsciScintilla::EolUnix);
    setEncoding(TextEncoding::Utf8, false);
    m_path.clear();
    m_mailOrigin = mail->origin;
    emit titleChanged(GetTitle());
    SetModifiedFlag(false);
    m_diskWatch->watch(QString());
    emit fileUsed(m_mailOrigin.source);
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
    m_diskWatch->acceptCurrent();
    return true;
}

void CTersaDoc::loadBytes(std::string& bytes, TextEncoding encoding)
{
    bool bom = false;
    QByteArray text = TextCodec::toUtf8(bytes, encoding, &bom);
    if (text.size() > kMaximumTextBytes)
        throw std::bad_alloc();
    setEolModeFrom(bytes);
    std::string().swap(bytes); // a large file is not held three times while the view takes it
    m_loading = true;
    m_view.ReplaceWholeText(text);
    m_loading = false;
    setEncoding(encoding, bom);
}

void CTersaDoc::setEncoding(TextEncoding encoding, bool bom)
{
    m_encoding = encoding;
    m_bom = bom;
    m_view.setDocumentEncoding(encoding);
    emit encodingChanged();
}

bool CTersaDoc::isEditableFile(const QString& path)
{
    // A device, FIFO or socket has no size to ask about and may never end (or,
    // for a FIFO, block the open): refused before it is opened.
    const QFileInfo info(path);
    if (!info.exists() || info.isFile() || info.isDir())
        return true; // opening reports what is wrong with these
    Messages::show(dialogParent(), Messages::IdsNotRegularFile, QMessageBox::Warning, QMessageBox::Ok,
                   {QDir::toNativeSeparators(info.absoluteFilePath())});
    return false;
}

bool CTersaDoc::readFile(const QString& path, std::string& bytes)
{
    WaitCursor wait;
    if (!isEditableFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportOpenFailure(path, file.errorString());
        return false;
    }
    if (file.size() > kMaximumTextBytes) {
        reportOpenFailure(path, QStringLiteral("It is larger than the 2 GB of text the editor can hold."));
        return false;
    }
    // Read straight into the one buffer: no second copy of a large file.
    try {
        bytes.resize(static_cast<size_t>(file.size()));
    } catch (const std::bad_alloc&) {
        std::string().swap(bytes);
        reportOpenFailure(path, QStringLiteral("There is not enough memory to hold it."));
        return false;
    }
    const qint64 read = file.read(bytes.data(), static_cast<qint64>(bytes.size()));
    if (read < 0 || file.error() != QFileDevice::NoError) {
        reportOpenFailure(path, file.errorString());
        return false;
    }
    bytes.resize(static_cast<size_t>(read));
    return true;
}

void CTersaDoc::reportOpenFailure(const QString& path, const QString& reason)
{
    // Say which file and why, where the reason is known.
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        Messages::show(dialogParent(), Messages::IdsFileNotFound, QMessageBox::Warning, QMessageBox::Ok, {name});
    else if (info.isDir())
        Messages::show(dialogParent(), Messages::IdsCannotOpen, QMessageBox::Warning, QMessageBox::Ok,
                       {name, QStringLiteral("It is a folder, not a file.")});
    else if (info.isFile() && !info.isReadable())
        Messages::show(dialogParent(), Messages::IdsFileAccessDenied, QMessageBox::Warning, QMessageBox::Ok, {name});
    else if (!reason.isEmpty())
        Messages::show(dialogParent(), Messages::IdsCannotOpen, QMessageBox::Warning, QMessageBox::Ok, {name, reason});
    else
        Messages::show(dialogParent(), Messages::IdsFailedToOpen, QMessageBox::Warning);
}

void CTersaDoc::setEolModeFrom(const std::string& bytes)
{
    // Typed line breaks follow the file's first one.
    const auto at = bytes.find_first_of("\r\n");
    QsciScintilla::EolMode mode = QsciScintilla::EolUnix;
    if (at != std::string::npos && bytes[at] == '\r')
        mode = at + 1 < bytes.size() && bytes[at + 1] == '\n' ? QsciScintilla::EolWindows : QsciScintilla::EolMac;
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
    if (!confirmOverwriteOfDiskChanges(path) || !writeFile(path, *bytes))
        return false;
    const bool renamed = QFileInfo(path).absoluteFilePath() != m_path;
    if (encoding != m_encoding)
        setEncoding(encoding, false);
    setPathName(path);
    SetModifiedFlag(false);
    if (renamed) {
        m_diskWatch->watch(m_path);
        emit fileUsed(m_path);
    } else {
        m_diskWatch->acceptCurrent();
    }
    return true;
}

// Saving over the document's own file after another program changed it asks first.
bool CTersaDoc::confirmOverwriteOfDiskChanges(const QString& path)
{
    if (m_path.isEmpty() || QFileInfo(path).absoluteFilePath() != m_path || !m_diskWatch->changedSinceKnown())
        return true;
    return Messages::show(dialogParent(), Messages::IdsOverwriteChanged, QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No, {GetTitle()})
        == QMessageBox::Yes;
}

bool CTersaDoc::writeFile(const QString& path, const std::string& bytes)
{
    WaitCursor wait;
    const SafeFileWriter::Result result = SafeFileWriter::write(path, bytes);
    if (result.ok)
        return true;
    const QString name = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Which file and why, so the user can pick another place.
    if (!result.besideCopy.isEmpty()) {
        if (QFileInfo(path).absoluteFilePath() == m_path)
            m_diskWatch->acceptCurrent(); // the damage is this program's own doing, not another's
        Messages::show(dialogParent(), Messages::IdsSavedBesideOnly, QMessageBox::Warning, QMessageBox::Ok,
                       {name, result.reason, QDir::toNativeSeparators(result.besideCopy)});
    } else if (result.reason.isEmpty()) {
        Messages::show(dialogParent(), Messages::IdsFailedToSave, QMessageBox::Warning);
    } else {
        Messages::show(dialogParent(), Messages::IdsCannotSave, QMessageBox::Warning, QMessageBox::Ok,
                       {name, result.reason});
    }
    return false;
}

void CTersaDoc::OnChangedOnDisk()
{
    // Several changes while the question is open get one answer.
    if (m_askingAboutDisk)
        return;
    m_askingAboutDisk = true;
    const bool reload = Messages::show(dialogParent(), Messages::IdsChangedOnDisk, QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No, {GetTitle()})
        == QMessageBox::Yes;
    m_askingAboutDisk = false;
    std::string bytes;
    if (!reload || !readFile(m_path, bytes))
        return;
    loadBytes(bytes, TextCodec::detect(bytes));
    SetModifiedFlag(false);
    m_diskWatch->acceptCurrent();
}

void CTersaDoc::OnRemovedFromDisk()
{
    // The text now exists only here: closing must offer to save it.
    SetModifiedFlag(true);
    Messages::show(dialogParent(), Messages::IdsRemovedFromDisk, QMessageBox::Warning, QMessageBox::Ok, {GetTitle()});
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
    if (!m_mailOrigin.savePath.isEmpty())
        request.selectedFile = m_mailOrigin.savePath;
    const QString chosen = FileDialog::choose(dialogParent(), request);
    if (chosen.isEmpty())
        return false;
    if (isMailSource(chosen)) {
        // The message stays as it was: the text is not the message.
        Messages::show(dialogParent(), Messages::IdsCannotSave, QMessageBox::Warning, QMessageBox::Ok,
                       {QDir::toNativeSeparators(m_mailOrigin.source),
                        QStringLiteral("It is the mail file this text was read from; choose another name.")});
        return false;
    }
    return OnSaveDocument(chosen);
}

bool CTersaDoc::isMailSource(const QString& path) const
{
    if (m_mailOrigin.source.isEmpty())
        return false;
    const QString source = QFileInfo(m_mailOrigin.source).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    return QFileInfo(path).absoluteFilePath() == m_mailOrigin.source || (!source.isEmpty() && source == target);
}

bool CTersaDoc::SaveModified()
{
    if (!m_bModified)
        return true;
    switch (Messages::show(dialogParent(), Messages::IdsAskToSave, QMessageBox::Warning,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, {GetTitle()})) {
    case QMessageBox::Yes: return DoFileSave();
    case QMessageBox::No: return true;
    default: return false;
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
        && file.write(bytes->data(), static_cast<qint64>(bytes->size())) == static_cast<qint64>(bytes->size());
    file.close();
    if (!written) {
        Messages::show(dialogParent(), Messages::IdsSendFailed, QMessageBox::Warning);
        return;
    }
    // Watched to its end: xdg-email reports a missing mail program only by its exit status.
    auto* mail = new QProcess(this);
    mail->setProgram(QString::fromLatin1(kMailProgram));
    mail->setArguments({QStringLiteral("--attach"), copy});
    mail->setProcessChannelMode(QProcess::SeparateChannels);
    mail->setStandardOutputFile(QProcess::nullDevice());
    connect(mail, &QProcess::finished, this, [this, mail](int exitCode, QProcess::ExitStatus status) {
        mail->deleteLater();
        reportMailResult(exitCode, status, QString::fromLocal8Bit(mail->readAllStandardError()).trimmed());
    });
    connect(mail, &QProcess::errorOccurred, this, [this, mail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        mail->deleteLater();
        Messages::show(dialogParent(), Messages::IdsSendFailed, QMessageBox::Warning);
    });
    mail->start();
}

void CTersaDoc::reportMailResult(int exitCode, QProcess::ExitStatus status, const QString& errors)
{
    if (status == QProcess::NormalExit && exitCode == 0)
        return;
    QString details = status == QProcess::CrashExit
        ? QStringLiteral("%1 stopped unexpectedly.").arg(QString::fromLatin1(kMailProgram))
        : QStringLiteral("%1 ended with exit status %2.").arg(QString::fromLatin1(kMailProgram)).arg(exitCode);
    if (!errors.isEmpty())
        details += QLatin1Char('\n') + errors;
    const int id = status == QProcess::NormalExit && exitCode == kNoMailProgramStatus ? Messages::IdsNoMailProgram
                                                                                      : Messages::IdsMailProgramFailed;
    Messages::show(dialogParent(), id, QMessageBox::Warning, QMessageBox::Ok, {details});
}
