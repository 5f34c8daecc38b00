#include "ProfileRescue.h"

#include "Profile.h"

#include <QDateTime>
#include <QFile>

namespace {

/** Moves the file to NAME.unreadable-DATE (with a number when that is taken); empty when it cannot. */
QString moveAside(const QString& fileName)
{
    const QString base = fileName + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target = attempt == 1 ? base : base + QLatin1Char('-') + QString::number(attempt);
        if (QFile::exists(target))
            continue;
        return QFile::rename(fileName, target) ? target : QString();
    }
    return {};
}

} // namespace

ProfileRescue ProfileRescue::check(std::unique_ptr<Profile> profile)
{
    ProfileRescue rescue;
    rescue.fileName = profile->fileName();
    rescue.problem = profile->readProblem();
    if (rescue.problem.isEmpty()) {
        rescue.profile = std::move(profile);
        return rescue;
    }
    profile.reset(); // let go of the file before moving it
    rescue.movedTo = moveAside(rescue.fileName);
    rescue.profile = std::make_unique<Profile>(rescue.movedTo.isEmpty() ? QString() : rescue.fileName);
    return rescue;
}
