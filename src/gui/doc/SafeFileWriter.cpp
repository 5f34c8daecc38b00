#include "doc/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kPieceBytes = qint64{4} * 1024 * 1024;

std::function<bool(qint64)>& inPlaceFault()
{
    static std::function<bool(qint64)> fault;
    return fault;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Number of names the file has; 1 for a file that does not exist yet.
nlink_t linkCount(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return 1;
    return info.st_nlink;
}

bool writeAll(QFileDevice& file, std::string_view bytes, const std::function<bool(qint64)>& fault = {})
{
    qint64 written = 0;
    const auto total = static_cast<qint64>(bytes.size());
    while (written < total) {
        if (fault && !fault(written))
            return false;
        const qint64 piece = std::min(kPieceBytes, total - written);
        if (file.write(bytes.data() + written, piece) != piece)
            return false;
        written += piece;
    }
    return file.flush();
}

bool syncToDisk(QFileDevice& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

} // namespace

void SafeFileWriter::setInPlaceFault(std::function<bool(qint64)> fault)
{
    inPlaceFault() = std::move(fault);
}

SafeFileWriter::Result SafeFileWriter::write(const QString& path, std::string_view bytes)
{
    // A symbolic link stays a link: the file it points to is written.
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (linkCount(target) > 1)
        return writeInPlace(target, bytes);
    return writeAtomically(target, bytes);
}

SafeFileWriter::Result SafeFileWriter::writeAtomically(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    Result result;
    result.ok = file.open(QIODevice::WriteOnly) && writeAll(file, bytes) && file.commit();
    if (!result.ok) {
        result.reason = file.errorString();
        file.cancelWriting();
    }
    return result;
}

SafeFileWriter::Result SafeFileWriter::writeInPlace(const QString& path, std::string_view bytes)
{
    Result result;
    const QFileInfo info(path);
    // First the whole new text beside the file, on disk: from here on nothing can be lost.
    QTemporaryFile beside(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                          + QStringLiteral(".tersa-XXXXXX"));
    beside.setAutoRemove(true);
    if (!beside.open() || !writeAll(beside, bytes) || !syncToDisk(beside)) {
        result.reason = beside.errorString();
        return result;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) { // no truncation: the old text stays until it is overwritten
        result.reason = file.errorString();
        return result;
    }
    // Room for the whole text first, so that a full disk stops the save before the first byte changes.
    const auto size = static_cast<off_t>(bytes.size());
    if (const int reserved = size > 0 ? ::posix_fallocate(file.handle(), 0, size) : 0;
        reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
        result.reason = systemReason(reserved);
        return result;
    }
    const bool written =
        writeAll(file, bytes, inPlaceFault()) && file.resize(static_cast<qint64>(bytes.size())) && syncToDisk(file);
    if (!written) {
        result.reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                             : QStringLiteral("The file could not be written.");
        beside.setAutoRemove(false);
        result.besideCopy = beside.fileName();
        return result;
    }
    result.ok = true;
    return result;
}
