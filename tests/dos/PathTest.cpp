/*
 * Checks how DOS paths are turned into host paths and back, and how the drive table behind this is
 * built. Resolve walks a path folder by folder without regard to case and fills in the host path
 * and whether it exists; HostToDos goes the other way. InitDrives builds the table from
 * TWK_DRIVES, taken from the environment or a settings file, gives the program's folder a drive if
 * it lacks one and picks the starting folder. Table, current folders and environment belong to the
 * whole process, so the order of calls within a test matters.
 */
#include "DosFixture.h"

using namespace dostest;
using dos::PathError;

namespace {

class PathTest : public DosTest {};

TEST_F(PathTest, ResolvesEachComponentIgnoringCase) {
    WriteFile(fixed() / "Install" / "Lv1.txt", "x");
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("e:\\INSTALL\\LV1.TXT", r), PathError::None);
    EXPECT_TRUE(r.exists);
    EXPECT_FALSE(r.isDirectory);
    EXPECT_EQ(r.drive, 'E');
    // The host path must carry the host's own spelling, since "LV1.TXT" would not open "Lv1.txt"
    // on a file system that tells case apart.
    EXPECT_EQ(r.host, (fixed() / "Install" / "Lv1.txt").string());

    // A name that does not exist yet keeps the caller's spelling under the found folder.
    ASSERT_EQ(dos::Resolve("E:\\install\\NEW.TXT", r), PathError::None);
    // A missing last part is no error, only exists is false, so that a caller can create the file
    // at r.host. A missing folder on the way is an error instead.
    EXPECT_FALSE(r.exists);
    EXPECT_EQ(r.host, (fixed() / "Install" / "NEW.TXT").string());
}

TEST_F(PathTest, ExactSpellingWinsOverAnotherCase) {
    // Two names that differ only in case are one name to DOS. The exact spelling decides, so each
    // stays reachable whatever order the host lists them in.
    WriteFile(fixed() / "readme.txt", "lower");
    WriteFile(fixed() / "README.TXT", "upper");
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("E:\\README.TXT", r), PathError::None);
    EXPECT_EQ(r.host, (fixed() / "README.TXT").string());
    ASSERT_EQ(dos::Resolve("E:\\readme.txt", r), PathError::None);
    EXPECT_EQ(r.host, (fixed() / "readme.txt").string());
}

TEST_F(PathTest, DotDotStopsAtTheRoot) {
    WriteFile(fixed() / "A" / "f.txt", "x");
    WriteFile(tmp_ / "outside.txt", "secret");
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("E:\\..\\..\\A\\F.TXT", r), PathError::None);
    EXPECT_EQ(r.host, (fixed() / "A" / "f.txt").string());
    // The first ".." leads from A to the root and the other two stay there. The name is then
    // looked up inside E:, so the outside.txt in tmp_ is not found and the caller's spelling is
    // kept.
    ASSERT_EQ(dos::Resolve("E:\\A\\..\\..\\..\\OUTSIDE.TXT", r), PathError::None);
    EXPECT_FALSE(r.exists);
    EXPECT_EQ(r.host, (fixed() / "OUTSIDE.TXT").string());
    ASSERT_EQ(dos::Resolve("E:\\A\\..", r), PathError::None);
    EXPECT_EQ(r.host, fixed().string());
    EXPECT_TRUE(r.isDirectory);
}

TEST_F(PathTest, RefusesPathsThatCouldLeaveTheDrive) {
    // The file exists as A/f.txt on the host, so a slash passed through unchecked would find it.
    // The slash must be refused as part of a name, because the host would treat it as a separator
    // and "../" would climb out of the drive.
    WriteFile(fixed() / "A" / "f.txt", "x");
    dos::Resolved r;
    EXPECT_EQ(dos::Resolve("E:\\A/F.TXT", r), PathError::InvalidName);
    EXPECT_EQ(dos::Resolve("E:\\../outside.txt", r), PathError::InvalidName);
    EXPECT_EQ(dos::Resolve("E:\\A\\x:y", r), PathError::InvalidName);
    EXPECT_EQ(dos::Resolve(std::string("E:\\A\\a\x01"), r), PathError::InvalidName);
    // Resolve names one path and takes no wildcards; patterns belong to the searches.
    EXPECT_EQ(dos::Resolve("E:\\*\\F.TXT", r), PathError::InvalidName);
    EXPECT_EQ(dos::Resolve("E:\\MISSING\\F.TXT", r), PathError::PathNotFound);
    EXPECT_EQ(dos::Resolve("E:\\A\\F.TXT\\X", r), PathError::PathNotFound);  // a file is no folder
}

TEST_F(PathTest, HostNamesDosCannotHoldAreInvisible) {
    WriteFile(fixed() / "a\\b", "backslash");
    WriteFile(fixed() / "c:d", "colon");
    WriteFile(fixed() / "ctl\x01", "control");
    // The UTF-8 bytes of a character that code page 1252 lacks, so no DOS name can stand for this
    // file.
    WriteFile(fixed() / "\xe6\x97\xa5.txt", "not in the code page");
    WriteFile(fixed() / "\xe2\x82\xac.txt", "euro sign, in 1252");
    dos::Resolved r;
    // "a\b" would be folder a, file b: nothing of the host name is reachable.
    EXPECT_EQ(dos::Resolve("E:\\a\\b", r), PathError::PathNotFound);
    // A "?" is often put in place of a character that cannot be converted. It must not become a
    // way to open such a file.
    ASSERT_EQ(dos::Resolve("E:\\?.TXT", r), PathError::InvalidName);
    // The euro sign is the single byte 0x80 in 1252 but three bytes in the UTF-8 host name, so the
    // comparison has to convert between the two.
    ASSERT_EQ(dos::Resolve("E:\\\x80.TXT", r), PathError::None);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.host, (fixed() / "\xe2\x82\xac.txt").string());

    std::vector<std::string> names;
    dos::FindData f;
    dos::Search* h = nullptr;
    for (int e = dos::FindFirst("E:\\*.*", dos::faAnyFile, f, h); e == 0; e = dos::FindNext(h, f)) names.push_back(f.name);
    dos::FindClose(h);
    // Of the five host files only the euro one is listed, its name converted to the code page and
    // its small letters kept.
    EXPECT_EQ(names, std::vector<std::string>{"\x80.txt"});
}

TEST_F(PathTest, DrivesThatCannotBeReached) {
    Map('F', dos::DriveKind::NoMedium, "");
    // G: is mapped, but its host folder does not exist. That counts as a drive that is not ready,
    // like the missing medium, while an unmapped letter or a digit is no drive at all.
    Map('G', dos::DriveKind::Fixed, tmp_ / "gone");
    dos::Resolved r;
    EXPECT_EQ(dos::Resolve("Q:\\X", r), PathError::InvalidDrive);
    EXPECT_EQ(dos::Resolve("1:\\X", r), PathError::InvalidDrive);
    EXPECT_EQ(dos::Resolve("F:\\X", r), PathError::DriveNotReady);
    EXPECT_EQ(dos::Resolve("G:\\X", r), PathError::DriveNotReady);
}

TEST_F(PathTest, CurrentDirectoryAndRelativePaths) {
    WriteFile(fixed() / "Install" / "Lv1.txt", "x");
    fs::create_directories(cd() / "LEVELS");
    ASSERT_TRUE(dos::SetCurrentDir("e:\\install"));
    EXPECT_EQ(dos::CurrentDrive(), 'E');
    EXPECT_EQ(dos::GetCurrentDir(), "E:\\Install");  // spelled as the host spells it
    // D: has not been given a folder yet and so stands at its root; the drive letter may be in
    // either case.
    EXPECT_EQ(dos::GetCurrentDir('d'), "D:\\");
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("LV1.TXT", r), PathError::None);
    EXPECT_TRUE(r.exists);
    // A drive letter without a backslash starts from that drive's own current folder, while a
    // leading backslash, as below, means the root of the current drive.
    ASSERT_EQ(dos::Resolve("E:LV1.TXT", r), PathError::None);
    EXPECT_TRUE(r.exists);
    ASSERT_EQ(dos::Resolve("\\INSTALL", r), PathError::None);
    EXPECT_TRUE(r.isDirectory);

    // The current folder comes in the host's spelling, but the caller's part is kept as typed
    // although the host has "Lv1.txt".
    EXPECT_EQ(dos::FullDosPath("lv1.txt"), "E:\\Install\\lv1.txt");
    EXPECT_EQ(dos::FullDosPath("..\\..\\X"), "E:\\X");
    // Doubled and trailing backslashes and the "." drop out. The folder A does not exist and
    // "levels" is not changed to the host's "LEVELS", so this works on the text alone.
    EXPECT_EQ(dos::FullDosPath("d:levels\\\\.\\A\\"), "D:\\levels\\A");
    EXPECT_EQ(dos::FullDosPath("d:"), "D:\\");

    // Changing to another drive's folder also makes that drive current; a drive keeps its own.
    ASSERT_TRUE(dos::SetCurrentDir("D:\\levels"));
    EXPECT_EQ(dos::GetCurrentDir(), "D:\\LEVELS");
    EXPECT_EQ(dos::GetCurrentDir('E'), "E:\\Install");
    // A refused change, to a missing folder or to a file, must leave both the current drive and
    // its folder as they were.
    EXPECT_FALSE(dos::SetCurrentDir("E:\\NOWHERE"));
    EXPECT_FALSE(dos::SetCurrentDir("E:\\INSTALL\\LV1.TXT"));
    EXPECT_EQ(dos::GetCurrentDir(), "D:\\LEVELS");
}

TEST_F(PathTest, HostToDosTakesTheInnermostDrive) {
    WriteFile(fixed() / "sub" / "Cd" / "INSTALL" / "x.exe", "x");
    // F: lies inside the folder of E:, so the host file below has two possible DOS paths. The
    // drive with the deepest root wins, which gives the shorter path.
    Map('F', dos::DriveKind::CdRom, fixed() / "sub" / "Cd");
    EXPECT_EQ(dos::HostToDos((fixed() / "sub" / "Cd" / "INSTALL" / "x.exe").string()), "F:\\INSTALL\\x.exe");
    EXPECT_EQ(dos::HostToDos((fixed() / "sub").string()), "E:\\sub");
    EXPECT_EQ(dos::HostToDos(fixed().string() + "/"), "E:\\");
    EXPECT_EQ(dos::HostToDos((tmp_ / "elsewhere").string()), std::nullopt);
    // The path is inside E:, but a colon cannot stand in a DOS name, so there is no DOS path to
    // give.
    EXPECT_EQ(dos::HostToDos((fixed() / "c:d").string()), std::nullopt);
}

// ---- The drive table from the settings ------------------------------------------------------

class DriveTableTest : public DosTest {
protected:
    // Runs after the base SetUp, which has to provide tmp_ first. The working folder is set to
    // tmp_, which neither the home folder nor the program's folder contains, so a test that wants
    // another start must change it before InitDrives.
    void SetUp() override {
        DosTest::SetUp();
        home_ = tmp_ / "home";
        exeDir_ = tmp_ / "Tarnwick Levels CD";
        fs::create_directories(home_);
        WriteFile(exeDir_ / "START.EXE", "x");
        ::setenv("HOME", home_.c_str(), 1);
        ASSERT_EQ(::chdir(tmp_.path().c_str()), 0);
    }
    fs::path home_, exeDir_;
};

TEST_F(DriveTableTest, DefaultsGiveHomeAsCAndTheProgramsFolderAsCd) {
    dos::InitDrives((exeDir_ / "START.EXE").string());
    EXPECT_EQ(dos::GetDrive('C').kind, dos::DriveKind::Fixed);
    EXPECT_EQ(dos::GetDrive('C').hostRoot, home_.string());
    const dos::Drive& d = dos::GetDrive('d');
    EXPECT_EQ(d.kind, dos::DriveKind::CdRom);
    EXPECT_EQ(d.hostRoot, exeDir_.string());
    // The label is the folder name in capitals, cut to 11 characters: "Tarnwick Levels CD" ends
    // after "LE".
    EXPECT_EQ(d.label, "TARNWICK LE");
    EXPECT_EQ(dos::GetDrive('E').kind, dos::DriveKind::Absent);
    // The working folder is on no drive: the program starts at its own drive's root.
    EXPECT_EQ(dos::GetCurrentDir(), "D:\\");
    // Programs started from here inherit the completed table.
    ASSERT_NE(::getenv("TWK_DRIVES"), nullptr);
    EXPECT_EQ(std::string(::getenv("TWK_DRIVES")), dos::DriveTableSetting());
}

TEST_F(DriveTableTest, AProgramInsideHomeStillGetsItsCdDrive) {
    // This folder is already reachable through C:, as it lies in the home folder. It must get a
    // drive of its own all the same, because the program expects its files at the root of a CD-ROM
    // drive.
    const fs::path cdImage = home_ / "build" / "cd";
    WriteFile(cdImage / "INSTALL" / "TWKGBR.EXE", "x");
    fs::create_directories(home_ / "work");
    ASSERT_EQ(::chdir((home_ / "work").c_str()), 0);
    dos::InitDrives((cdImage / "START.EXE").string());
    EXPECT_EQ(dos::GetDrive('D').hostRoot, cdImage.string());
    // Both C: and D: contain this file; D: is the inner one and wins.
    EXPECT_EQ(dos::HostToDos((cdImage / "START.EXE").string()), "D:\\START.EXE");
    EXPECT_EQ(dos::GetCurrentDir(), "C:\\work");

    // The started program inherits the table: its folder lies on D:, so no drive is added.
    dos::InitDrives((cdImage / "INSTALL" / "TWKGBR.EXE").string());
    EXPECT_EQ(dos::GetDrive('D').hostRoot, cdImage.string());
    EXPECT_EQ(dos::GetDrive('E').kind, dos::DriveKind::Absent);
}

TEST_F(DriveTableTest, SettingSyntax) {
    // The setting below mixes the accepted forms: a small drive letter, a path without a kind,
    // which means a fixed drive, a blank after a semicolon, an optional label after a second colon
    // and a closing semicolon.
    const std::string cdRoot = (tmp_ / "cd").string();
    ::setenv("TWK_DRIVES", ("c=" + home_.string() + "; D=cdrom:" + cdRoot + ":TWKCD;E=absent;F=nomedia;" +
                            "H=fixed:" + fixed().string() + ";")
                               .c_str(),
             1);
    dos::InitDrives((exeDir_ / "START.EXE").string());

    EXPECT_EQ(dos::GetDrive('C').hostRoot, home_.string());
    EXPECT_EQ(dos::GetDrive('D').kind, dos::DriveKind::CdRom);
    EXPECT_EQ(dos::GetDrive('D').hostRoot, cdRoot);
    EXPECT_EQ(dos::GetDrive('D').label, "TWKCD");
    // An explicit "absent" also reserves the letter, which is why the program's folder ends up on
    // G: and not here.
    EXPECT_EQ(dos::GetDrive('E').kind, dos::DriveKind::Absent);
    EXPECT_EQ(dos::GetDrive('F').kind, dos::DriveKind::NoMedium);
    EXPECT_EQ(dos::GetDrive('H').kind, dos::DriveKind::Fixed);
    EXPECT_EQ(dos::GetDrive('H').label, "");
    // D, E and F are taken by the setting; the program's folder goes to the next free letter.
    EXPECT_EQ(dos::GetDrive('G').kind, dos::DriveKind::CdRom);
    EXPECT_EQ(dos::GetDrive('G').hostRoot, exeDir_.string());
}

TEST_F(DriveTableTest, TheExportedTableReadsBackTheSame) {
    // The folder name and the label contain the very characters that separate entries and fields
    // in the setting. The round trip holds only if writing and reading agree on how these are
    // encoded, and "%" is included so that it also survives as plain text.
    const fs::path odd = tmp_ / "a;b:c%d";
    fs::create_directories(odd);
    dos::ResetDrives();
    // Without this explicit entry, reading the setting back would fill C: with the home folder by
    // default.
    Map('C', dos::DriveKind::Absent, "");
    Map('D', dos::DriveKind::CdRom, odd, "L\xc4:;%");  // Ä in 1252
    Map('F', dos::DriveKind::NoMedium, "");
    Map('K', dos::DriveKind::Fixed, fixed(), "");
    const std::string setting = dos::DriveTableSetting();
    ::setenv("TWK_DRIVES", setting.c_str(), 1);
    // An empty program path adds no CD-ROM drive, which would otherwise make the table differ from
    // the exported one.
    dos::InitDrives("");
    EXPECT_EQ(dos::DriveTableSetting(), setting);
    EXPECT_EQ(dos::GetDrive('C').kind, dos::DriveKind::Absent);
    EXPECT_EQ(dos::GetDrive('D').hostRoot, odd.string());
    EXPECT_EQ(dos::GetDrive('D').label, "L\xc4:;%");
    EXPECT_EQ(dos::GetDrive('F').kind, dos::DriveKind::NoMedium);
    EXPECT_EQ(dos::GetDrive('K').hostRoot, fixed().string());
}

TEST_F(DriveTableTest, SettingsFileUnlessTheEnvironmentSaysOtherwise) {
    const fs::path file = tmp_ / "twk.conf";
    // Lines starting with "#" are skipped and blanks around the name and the first "=" are
    // ignored. The value contains a further "=" of its own, so a line may only be split at the
    // first one.
    WriteFile(file, "# drives of this machine\n  TWK_DRIVES = D=cdrom:" + (tmp_ / "cd").string() +
                        ":FROMFILE\nTWK_CODEPAGE=1250\n");
    ::setenv("TWK_SETTINGS", file.c_str(), 1);
    ::unsetenv("TWK_CODEPAGE");
    EXPECT_EQ(dos::GetSetting("TWK_CODEPAGE"), "1250");
    EXPECT_EQ(dos::AnsiCodePage(), 1250);
    EXPECT_EQ(dos::GetSetting("TWK_NOTHING"), std::nullopt);
    ::unsetenv("TWK_DRIVES");
    dos::InitDrives((exeDir_ / "START.EXE").string());
    EXPECT_EQ(dos::GetDrive('D').label, "FROMFILE");

    ::setenv("TWK_DRIVES", ("D=cdrom:" + (tmp_ / "cd").string() + ":FROMENV").c_str(), 1);
    // The file still holds its own TWK_DRIVES, so this shows that the environment wins, and that a
    // second call rebuilds the table instead of keeping the old label.
    dos::InitDrives((exeDir_ / "START.EXE").string());
    EXPECT_EQ(dos::GetDrive('D').label, "FROMENV");
}

TEST_F(DriveTableTest, CurrentDirectoryFollowsTheHostsWhenADriveMapsIt) {
    ::setenv("TWK_DRIVES", ("D=cdrom:" + (tmp_ / "cd").string()).c_str(), 1);
    fs::create_directories(tmp_ / "cd" / "Install");
    ASSERT_EQ(::chdir((tmp_ / "cd" / "Install").c_str()), 0);
    dos::InitDrives((exeDir_ / "START.EXE").string());
    // The working folder lies within D:, so the program starts there with the host's spelling and
    // not at the drive's root.
    EXPECT_EQ(dos::GetCurrentDir(), "D:\\Install");
    EXPECT_EQ(dos::GetDrive('D').label, "CD");  // a CD-ROM without a label is named after its folder
}

}  // namespace
