/*
 * Tests what happens to the profile at start and at exit. An unreadable Tersa.ini is moved aside
 * once, with a warning naming both paths, and replaced by a new one. A profile path that cannot be
 * written is reported only when the program exits.
 */
#include "GuiFixture.h"

#include <QDir>

class ProfileAtStartAndExit : public GuiFixture
{
};

TEST_F(ProfileAtStartAndExit, UnreadableProfileIsReportedOnceAndSurvivesTheExit)
{
    // The unclosed section header makes the file unreadable. The returned bytes are compared later
    // with the copy that was set aside.
    const QByteArray broken = writeFile("Tersa.ini", "; mine\n[Options\nDigit Combination=0\n");
    ASSERT_TRUE(start());
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsProfileSetAside});
    EXPECT_TRUE(m_texts[0].contains(iniPath())) << m_texts[0].toStdString();
    EXPECT_EQ(m_icons[0], QMessageBox::Warning);
    EXPECT_TRUE(core().settings().m_bDigitCombination) << "the built-in settings";
    exit();

    const QStringList aside = QDir(m_dir.path()).entryList({"Tersa.ini.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(m_texts[0].contains(aside[0])) << "the message names where the file went";
    EXPECT_EQ(readFile(aside[0]), broken);
    EXPECT_TRUE(readFile("Tersa.ini").contains("[ForwardingCharacters]")) << "a fresh profile";
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(ProfileAtStartAndExit, ExitThatCannotWriteTheProfileSaysSo)
{
    writeFile("file", "not a folder");
    // The profile's folder is an ordinary file, so the program starts without complaint but cannot
    // write the profile at exit.
    ASSERT_TRUE(app()->InitInstance({"tersa"}, std::make_unique<Profile>(path("file/Tersa.ini"))));
    EXPECT_TRUE(m_messages.empty());
    exit();
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsProfileNotSaved});
    EXPECT_TRUE(m_texts[0].contains(path("file/Tersa.ini"))) << m_texts[0].toStdString();
}
