#include "ProfileFixture.h"
#include "ProfileRescue.h"

#include <QDir>
#include <QFileInfo>

#include <random>

namespace {

std::string garbage(size_t size)
{
    std::mt19937 random(15);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

QByteArray contentsOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ProfileRescueTest : public ProfileFixture
{
};

TEST_F(ProfileRescueTest, UnreadableProfileIsMovedAsideWholeAndAFreshOneTakesItsPlace)
{
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"unclosed section", "[Options\nDigit Combination=0\n"},
        {"1 MB of garbage", garbage(1 << 20)},
    };
    for (const auto& c : cases) {
        writeIni(c.text);
        ProfileRescue rescue = ProfileRescue::check(std::make_unique<Profile>(iniPath()));

        EXPECT_FALSE(rescue.problem.isEmpty()) << c.name;
        EXPECT_EQ(rescue.fileName, iniPath());
        ASSERT_TRUE(rescue.movedTo.startsWith(iniPath() + ".unreadable-")) << rescue.movedTo.toStdString();
        EXPECT_EQ(contentsOf(rescue.movedTo), QByteArray::fromStdString(c.text)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(iniPath())) << c.name;

        // The exit now writes a profile of its own and leaves the moved file alone.
        TersaCore core(*rescue.profile);
        core.LoadSettings();
        core.SaveSettings();
        EXPECT_EQ(section("Options").value("Digit Combination"), "1") << c.name;
        EXPECT_EQ(contentsOf(rescue.movedTo), QByteArray::fromStdString(c.text)) << c.name;
        QFile::remove(rescue.movedTo);
        QFile::remove(iniPath());
    }
}

TEST_F(ProfileRescueTest, FolderInPlaceOfTheProfileIsMovedAsideToo)
{
    ASSERT_TRUE(QDir().mkpath(iniPath() + "/inside"));
    ProfileRescue rescue = ProfileRescue::check(std::make_unique<Profile>(iniPath()));
    EXPECT_FALSE(rescue.problem.isEmpty());
    EXPECT_TRUE(QFileInfo(rescue.movedTo + "/inside").isDir());
    EXPECT_EQ(rescue.profile->fileName(), iniPath());
}

TEST_F(ProfileRescueTest, ReadableProfileIsKeptAsItIs)
{
    writeIni("[Options]\nDigit Combination=0\n");
    ProfileRescue rescue = ProfileRescue::check(std::make_unique<Profile>(iniPath()));
    EXPECT_TRUE(rescue.problem.isEmpty());
    EXPECT_TRUE(rescue.movedTo.isEmpty());
    EXPECT_EQ(rescue.profile->GetProfileInt("Options", "Digit Combination", 1), 0);

    // A missing profile is a first start, not a problem.
    QFile::remove(iniPath());
    EXPECT_TRUE(ProfileRescue::check(std::make_unique<Profile>(iniPath())).problem.isEmpty());
}

TEST_F(ProfileRescueTest, FailedWriteIsReported)
{
    // The profile's folder is a file: nothing can be written there.
    writeIni("not a folder");
    Profile profile(iniPath() + "/Tersa.ini");
    profile.WriteProfileInt("Options", "Digit Combination", 0);
    EXPECT_FALSE(profile.sync());

    Profile good(iniPath() + ".ok");
    good.WriteProfileInt("Options", "Digit Combination", 0);
    EXPECT_TRUE(good.sync());
}
