/*
 * Decides whether a file is read as mail and turns it into a text document. `open` goes through
 * `MailSource`: a single message is parsed by `MessageParser`, while an mbox is scanned by
 * `MboxIndex` under a progress dialog and one entry, chosen in a picker when needed, is read
 * alone. Both paths end in `document`, which builds the text and an `Origin` whose save path lies
 * beside the mail file. Each failure goes through `reportFailure`, which shows one warning, and
 * the caller gets nothing.
 */
#include "doc/MailOpener.h"

#include "dialogs/MailPickerDlg.h"
#include "common/Messages.h"
#include "MailMessage.h"
#include "MailSource.h"
#include "MboxIndex.h"
#include "MboxSplitter.h"
#include "MessageParser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

namespace {

// Enough of a file's start to tell mail from text.
constexpr qint64 kSniffBytes = 4096;
// The progress bar runs from 0 to this value; the scan's done and total counts are scaled onto it.
constexpr int kProgressSteps = 1000;
// Passed to setMinimumDuration, so a short scan never shows the dialog.
constexpr int kProgressDelayMs = 400;

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// A field name is one or more printable ASCII characters, space excluded, before the first colon:
// "Subject: x" passes, while ": x" and "To do: x" fail.
bool isHeaderName(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 33 || c > 126)
            return false;
    }
    return true;
}

/** The lines before the first empty one, if every one is a header field or its continuation. */
QList<QByteArray> headerLines(const QByteArray& start)
{
    QList<QByteArray> lines;
    for (QByteArray line : start.split('\n')) {
        // CR is dropped so that CRLF files are judged like LF ones.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            return lines;
        // A line starting with space or tab is a folded continuation and needs no name.
        if (line[0] != ' ' && line[0] != '\t' && !isHeaderName(line))
            return {};
        lines.push_back(line);
    }
    return {}; // no end of the headers within the start: not judged as mail
}

bool hasField(const QList<QByteArray>& lines, const char* name)
{
    // The prefix is lower case and the line is lowered, so "FROM: a" matches "from".
    const QByteArray prefix = QByteArray(name) + ':';
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QByteArray& line) { return line.toLower().startsWith(prefix); });
}

/** An mbox (an envelope line, then a header) or a message as a mail server delivered it. */
bool startsLikeMail(const QByteArray& start)
{
    // For an mbox, the line right after the envelope line must itself be a header field.
    if (tersa::mail::MboxSplitter::looksLikeMbox(start.constData(), static_cast<size_t>(start.size()))) {
        const qsizetype end = start.indexOf('\n');
        return end > 0 && isHeaderName(start.mid(end + 1, start.indexOf('\n', end + 1) - end - 1));
    }
    // Pasted mail saved as text has From: and Subject: too; the transport's
    // own fields tell a delivered message apart.
    const QList<QByteArray> lines = headerLines(start);
    return hasField(lines, "from")
        && (hasField(lines, "received") || hasField(lines, "return-path") || hasField(lines, "mime-version"));
}

QString savePathFor(const QFileInfo& mail, size_t number)
{
    // A name such as ".mbox" has an empty complete base name, so the whole file name is used. For
    // "inbox.mbox", number 3 gives "inbox-3.txt" and number 0 gives "inbox.txt".
    QString name = mail.completeBaseName().isEmpty() ? mail.fileName() : mail.completeBaseName();
    if (number > 0)
        name += QStringLiteral("-%1").arg(number);
    return mail.absoluteDir().filePath(name + QStringLiteral(".txt"));
}

MailPickerDlg::Row pickerRow(const tersa::mail::MboxEntry& entry)
{
    MailPickerDlg::Row row;
    // The shown date is the sort date when there is one, else the raw date; the sort key stays
    // empty without a sort date.
    row.date = fromStd(entry.sortDate.empty() ? entry.date : entry.sortDate);
    row.sortKey = fromStd(entry.sortDate);
    row.from = fromStd(entry.from);
    row.subject = fromStd(entry.subject);
    return row;
}

} // namespace

bool MailOpener::isMailFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString suffix = info.suffix().toLower();
    // The suffix is compared in lower case. A file with any other suffix is never sniffed.
    if (suffix == QLatin1String("eml") || suffix == QLatin1String("mbox"))
        return true;
    if (!suffix.isEmpty())
        return false;
    QFile file(path);
    // Only the first kSniffBytes are read, so headers that end later make the file text.
    return file.open(QIODevice::ReadOnly) && startsLikeMail(file.read(kSniffBytes));
}

MailOpener::MailOpener(QWidget* parent)
    : m_parent(parent)
{
}

std::optional<MailOpener::Document> MailOpener::open(const QString& path)
{
    tersa::mail::MailSource source;
    if (!source.open(QFile::encodeName(path).toStdString())) {
        reportFailure(path, fromStd(source.error()));
        return std::nullopt;
    }
    if (source.kind() == tersa::mail::MailSource::Kind::Mbox)
        return openMbox(path);
    tersa::mail::RawMessage raw;
    // A single message comes as one raw message; its own reading problem is carried in raw.error.
    if (!source.next(raw)) {
        reportFailure(path, fromStd(source.error()));
        return std::nullopt;
    }
    if (!raw.error.empty()) {
        reportFailure(path, fromStd(raw.error));
        return std::nullopt;
    }
    std::optional<tersa::mail::MailMessage> message = tersa::mail::MessageParser::parse(raw.bytes);
    if (!message) {
        reportFailure(path, QStringLiteral("It is not a MIME message."));
        return std::nullopt;
    }
    return document(path, *message, 0);
}

std::optional<MailOpener::Document> MailOpener::openMbox(const QString& path)
{
    const std::string file = QFile::encodeName(path).toStdString();
    tersa::mail::MboxIndex index;
    {
        // Shown only when the scan takes a while; Cancel stops it.
        QProgressDialog progress(QStringLiteral("Reading the messages of %1...").arg(QFileInfo(path).fileName()),
                                 QStringLiteral("Cancel"), 0, kProgressSteps, m_parent);
        progress.setObjectName(QStringLiteral("mailProgress"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(kProgressDelayMs);
        progress.setAutoClose(false);
        // The last step set, so that setValue is called once per step rather than once per
        // callback.
        int shown = -1;
        index.build(file, [&](uint64_t done, uint64_t total) {
            // A total of 0 counts as finished. For example, done 250 of total 1000 gives step 250.
            const int step = total == 0 ? kProgressSteps : static_cast<int>(done * kProgressSteps / total);
            if (step != shown) {
                shown = step;
                // The value is held one below the maximum while the scan runs.
                progress.setValue(std::min(step, kProgressSteps - 1));
            }
            // Returning false asks the scan to stop; that shows up afterwards as
            // index.cancelled().
            return !progress.wasCanceled();
        });
    }
    // A cancelled scan ends silently, with no message.
    if (index.cancelled())
        return std::nullopt;
    if (!index.error().empty()) {
        reportFailure(path, fromStd(index.error()));
        return std::nullopt;
    }
    QStringList problems;
    for (const std::string& problem : index.problems())
        problems << fromStd(problem);
    const std::vector<tersa::mail::MboxEntry>& entries = index.entries();
    if (entries.empty()) {
        // With no entries, the scan's problems, one per line, are the reason given.
        reportFailure(path, problems.isEmpty() ? QStringLiteral("It holds no messages.") : problems.join('\n'));
        return std::nullopt;
    }
    size_t chosen = 0;
    // A single message (a saved message with its envelope line) needs no choice.
    if (entries.size() > 1 || !problems.isEmpty()) {
        QList<MailPickerDlg::Row> rows;
        rows.reserve(static_cast<qsizetype>(entries.size()));
        for (const tersa::mail::MboxEntry& entry : entries)
            rows << pickerRow(entry);
        MailPickerDlg picker(QFileInfo(path).fileName(), rows, problems, m_parent);
        // A negative chosen row counts as a cancel.
        if (picker.exec() != QDialog::Accepted || picker.chosenRow() < 0)
            return std::nullopt;
        chosen = static_cast<size_t>(picker.chosenRow());
    }
    std::string error;
    std::optional<tersa::mail::MailMessage> message = tersa::mail::MboxIndex::read(file, entries[chosen], error);
    if (!message) {
        reportFailure(path, fromStd(error));
        return std::nullopt;
    }
    // The entry's number becomes the save name's suffix.
    return document(path, *message, entries[chosen].number);
}

QByteArray MailOpener::documentText(const tersa::mail::MailMessage& message)
{
    std::string text = message.headerBlock();
    text += '\n';
    text += message.body;
    // The text always ends with a line break when the body is not empty.
    if (!message.body.empty() && message.body.back() != '\n')
        text += '\n';
    return QByteArray::fromStdString(text);
}

MailOpener::Document MailOpener::document(const QString& path, const tersa::mail::MailMessage& message,
                                          size_t number) const
{
    const QFileInfo info(path);
    Document result;
    result.text = documentText(message);
    result.origin.title = info.fileName();
    result.origin.savePath = savePathFor(info, number);
    result.origin.source = info.absoluteFilePath();
    return result;
}

void MailOpener::reportFailure(const QString& path, const QString& reason) const
{
    // The reader's reasons are phrases ("the message is larger than ..."): shown as a sentence.
    QString sentence = reason.isEmpty() ? QStringLiteral("It cannot be read.") : reason;
    // The reason is never empty here because of the fallback. For example, "the message is too
    // large" becomes "The message is too large."
    sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    Messages::show(m_parent, Messages::IdsCannotOpen, QMessageBox::Warning, QMessageBox::Ok,
                   {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), sentence});
}
