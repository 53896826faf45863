/*
 * Checks how GetPrivateProfileString reads INI files. A bare file name is looked up in the Windows
 * directory, a full DOS path goes through the drive table, and a missing file, section or key
 * gives the caller's default. The fixture points TWK_WINDIR at a temporary folder; the last test
 * removes that variable to see the default directory being created.
 */
#include "DosFixture.h"

using namespace dostest;

namespace {

class ProfileTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        fs::create_directories(windows());
        ::setenv("TWK_WINDIR", windows().c_str(), 1);
    }
    fs::path windows() const { return tmp_ / "WINDOWS"; }
};

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(dos::GetPrivateProfileString("mci", "WaveAudio", "*", "SYSTEM.INI"), "*");
    EXPECT_FALSE(fs::exists(windows() / "SYSTEM.INI"));  // a Windows directory of the settings is never written
}

TEST_F(ProfileTest, SectionsAndKeysInAnyCaseValuesTrimmed) {
    // WaveAudio also stands in another section, and a comment contains [mci], so a search that
    // ignored section borders or comments would return the wrong value.
    WriteFile(windows() / "system.ini",
              "[boot]\r\nWaveAudio=wrong section\r\n"
              "; [mci] in a comment\r\n"
              "[ MCI ]\r\n  waveaudio  =  mciwave.drv  \r\nEmpty=\r\nQuoted=\"a b\"\r\n"
              "[drivers]\r\nTimer=timer.drv\n");
    EXPECT_EQ(dos::GetPrivateProfileString("mci", "WaveAudio", "*", "SYSTEM.INI"), "mciwave.drv");
    // A key that is present without a value gives an empty string; the default is only for a key
    // that is not there.
    EXPECT_EQ(dos::GetPrivateProfileString("MCI", "empty", "*", "system.ini"), "");
    EXPECT_EQ(dos::GetPrivateProfileString("mci", "Quoted", "*", "SYSTEM.INI"), "\"a b\"");
    // Timer exists, but in the next section, so the search has to stop at the following header.
    EXPECT_EQ(dos::GetPrivateProfileString("mci", "Timer", "*", "SYSTEM.INI"), "*");
    EXPECT_EQ(dos::GetPrivateProfileString("sound", "WaveAudio", "*", "SYSTEM.INI"), "*");
    EXPECT_EQ(dos::GetPrivateProfileString("drivers", "TIMER", "*", "SYSTEM.INI"), "timer.drv");
}

TEST_F(ProfileTest, AFileNamedByADosPath) {
    WriteFile(fixed() / "CONF" / "Game.ini", "[Game]\nLevel=7\n");
    EXPECT_EQ(dos::GetPrivateProfileString("game", "level", "0", "E:\\conf\\GAME.INI"), "7");
    EXPECT_EQ(dos::GetPrivateProfileString("game", "level", "0", "E:\\conf\\NONE.INI"), "0");
}

TEST_F(ProfileTest, TheDefaultWindowsDirectoryGetsASystemIni) {
    ::unsetenv("TWK_WINDIR");
    ::setenv("XDG_CONFIG_HOME", (tmp_ / "config").c_str(), 1);
    const fs::path expected = tmp_ / "config" / "tarnwick" / "windows";
    // This call also creates the directory and its SYSTEM.INI, which the next check reads.
    EXPECT_EQ(dos::WindowsDirectoryHost(), expected.string());
    EXPECT_EQ(ReadFile(expected / "SYSTEM.INI"), "[mci]\nWaveAudio=mciwave.drv\n");
    EXPECT_EQ(dos::GetPrivateProfileString("mci", "WaveAudio", "*", "SYSTEM.INI"), "mciwave.drv");

    // The user's own file is kept as it is.
    WriteFile(expected / "SYSTEM.INI", "[mci]\nWaveAudio=*\n");
    EXPECT_EQ(dos::GetPrivateProfileString("mci", "WaveAudio", "x", "SYSTEM.INI"), "*");

    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", (tmp_ / "home").c_str(), 1);
    // The directory now comes from HOME, so the earlier answer must not have been remembered.
    EXPECT_EQ(dos::WindowsDirectoryHost(), (tmp_ / "home" / ".config" / "tarnwick" / "windows").string());
    EXPECT_TRUE(fs::exists(tmp_ / "home" / ".config" / "tarnwick" / "windows" / "SYSTEM.INI"));
}

}  // namespace
