// The current drive and directory of a program that has not chosen its own follow the host's
// working folder at each question; once the program sets one, the host's folder no longer counts.
#include <unistd.h>

#include "DosFixture.h"

namespace dostest {
namespace {

using PathError = dos::PathError;

class CurrentDirTest : public DosTest {};

TEST_F(CurrentDirTest, FollowsTheHostsWorkingFolderUntilTheProgramSetsOne) {
    fs::create_directories(fixed() / "Install");
    WriteFile(cd() / "LEVELS" / "LV1.TXT", "x");
    struct Step {
        fs::path host;
        std::string dir, e;  // the current directory, and E:'s own
    };
    const Step steps[] = {
        {fixed() / "Install", "E:\\Install", "E:\\Install"},
        {cd() / "LEVELS", "D:\\LEVELS", "E:\\Install"},  // E: keeps the directory it was left in
        {tmp_.path(), "C:\\", "E:\\Install"},           // on no drive: C:, this program's fallback
        {fixed(), "E:\\", "E:\\"},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(::chdir(s.host.c_str()), 0);
        EXPECT_EQ(dos::GetCurrentDir(), s.dir) << s.host;
        EXPECT_EQ(dos::CurrentDrive(), s.dir[0]) << s.host;
        EXPECT_EQ(dos::GetCurrentDir('E'), s.e) << s.host;
    }
    // A relative name is taken against the folder followed at that moment.
    ASSERT_EQ(::chdir((cd() / "LEVELS").c_str()), 0);
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("lv1.txt", r), PathError::None);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(dos::FullDosPath("lv1.txt"), "D:\\LEVELS\\lv1.txt");

    // Chosen by the program, the current directory stays where it put it.
    ASSERT_TRUE(dos::SetCurrentDir("E:\\INSTALL"));
    ASSERT_EQ(::chdir(cd().c_str()), 0);
    EXPECT_EQ(dos::GetCurrentDir(), "E:\\Install");
    ASSERT_EQ(::chdir(tmp_.path().c_str()), 0);
    EXPECT_EQ(dos::CurrentDrive(), 'E');
}

TEST_F(CurrentDirTest, AFailedChoiceLeavesTheFollowingOn) {
    ASSERT_EQ(::chdir(cd().c_str()), 0);
    EXPECT_FALSE(dos::SetCurrentDir("E:\\NOWHERE"));
    fs::create_directories(fixed() / "Work");
    ASSERT_EQ(::chdir((fixed() / "Work").c_str()), 0);
    EXPECT_EQ(dos::GetCurrentDir(), "E:\\Work");
}

}  // namespace
}  // namespace dostest
