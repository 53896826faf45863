// Symbolic links: on a CD-ROM drive only those that stay inside the drive's folder can be seen;
// on a fixed drive every link works as the user made it.
#include <algorithm>

#include "DosFixture.h"

using namespace dostest;

namespace {

class LinkTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        WriteFile(outside() / "SECRET.TXT", "secret");
        WriteFile(cd() / "STORE" / "REAL.WAD", "real level");
        fs::create_directories(cd() / "LEVELS" / "DOOM");
        fs::create_directories(cd() / "LEVELS" / "C_AND_C");
    }
    fs::path outside() const { return cd().parent_path() / "outside"; }

    static std::vector<std::string> Names(const std::string& pattern, unsigned attr, int* first = nullptr) {
        std::vector<std::string> names = SearchNames(pattern, attr, first);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Opens and reads a whole file read-only; nullopt with the error when it cannot be opened.
    static std::optional<std::string> Read(const std::string& dosPath, int* error = nullptr) {
        dos::SetFileMode(0);
        dos::File* f = nullptr;
        const int e = dos::OpenFile(dosPath, f);
        if (error) *error = e;
        if (e != 0) return std::nullopt;
        std::string out;
        char buf[2048];
        std::size_t moved = 0;
        while (dos::ReadBlock(f, buf, sizeof buf, moved) == 0 && moved > 0) out.append(buf, moved);
        dos::CloseFile(f);
        return out;
    }
};

using List = std::vector<std::string>;

// Every kind of link out of the CD: it is not there for paths, opening, attributes or searches.
TEST_F(LinkTest, ALinkOutOfTheCdIsInvisible) {
    const fs::path doom = cd() / "LEVELS" / "DOOM";
    WriteFile(doom / "ACT.WAD", "level");
    fs::create_symlink("/etc/passwd", doom / "ACT.TXT");                           // absolute
    fs::create_symlink("../../../outside/SECRET.TXT", doom / "UP.TXT");           // relative, climbing out
    fs::create_symlink("ACT.TXT", doom / "CHAIN.TXT");                            // via a link that leads out
    fs::create_symlink(outside() / "SECRET.TXT", doom / "NEAR.TXT");              // the CD's neighbour
    fs::create_directories(cd().string() + "2");                                  // a folder whose name
    WriteFile(fs::path(cd().string() + "2") / "TWIN.TXT", "twin");                // begins with the CD's
    fs::create_symlink(fs::path(cd().string() + "2") / "TWIN.TXT", doom / "TWIN.TXT");
    for (const char* name : {"ACT.TXT", "UP.TXT", "CHAIN.TXT", "NEAR.TXT", "TWIN.TXT"}) {
        SCOPED_TRACE(name);
        const std::string dosPath = std::string("D:\\LEVELS\\DOOM\\") + name;
        dos::Resolved r;
        ASSERT_EQ(dos::Resolve(dosPath, r), dos::PathError::None);
        EXPECT_FALSE(r.exists);
        int error = 0;
        EXPECT_EQ(Read(dosPath, &error), std::nullopt);
        EXPECT_EQ(error, 2);
        EXPECT_FALSE(dos::FileExistsNormal(dosPath));
        bool ok = true;
        dos::GetAttributes(dosPath, &ok);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(Read("d:\\levels\\doom\\act.txt"), std::nullopt);  // nor when the case differs
    EXPECT_EQ(Names("D:\\LEVELS\\DOOM\\*.*", dos::faAnyFile), (List{".", "..", "ACT.WAD"}));
    EXPECT_EQ(Names("D:\\LEVELS\\DOOM\\ACT.*", dos::faAnyFile), (List{"ACT.WAD"}));
}

// A game-1 level folder that leads to /etc: it cannot be searched, listed or entered.
TEST_F(LinkTest, AFolderLinkOutOfTheCdIsNoFolder) {
    const fs::path cc = cd() / "LEVELS" / "C_AND_C";
    fs::create_symlink("/etc", cc / "ETC");
    fs::create_symlink("../../..", cc / "ABOVE");  // the folder that holds the CD
    fs::create_directories(cc / "OWN");
    for (const char* dir : {"ETC", "ABOVE"}) {
        SCOPED_TRACE(dir);
        const std::string level = std::string("D:\\LEVELS\\C_AND_C\\") + dir;
        int first = 0;
        EXPECT_EQ(Names(level + "\\*.*", dos::faAnyFile, &first), List{});
        EXPECT_EQ(first, 3);
        dos::Resolved r;
        EXPECT_EQ(dos::Resolve(level + "\\passwd", r), dos::PathError::PathNotFound);
        EXPECT_EQ(dos::Resolve(level + "\\outside\\SECRET.TXT", r), dos::PathError::PathNotFound);
        EXPECT_FALSE(dos::SetCurrentDir(level));
    }
    int error = 0;
    EXPECT_EQ(Read("D:\\LEVELS\\C_AND_C\\ETC\\passwd", &error), std::nullopt);
    EXPECT_EQ(error, 3);
    EXPECT_EQ(Names("D:\\LEVELS\\C_AND_C\\*.*", dos::faAnyFile), (List{".", "..", "OWN"}));
}

// Links that stay on the CD are ordinary entries, whatever way the CD's folder is reached.
TEST_F(LinkTest, LinksInsideTheCdWork) {
    const fs::path doom = cd() / "LEVELS" / "DOOM";
    fs::create_symlink("../../STORE/REAL.WAD", doom / "ALIAS.WAD");
    fs::create_symlink(cd() / "STORE", cd() / "LEVELS" / "SHELF");
    fs::create_symlink(".", cd() / "SELF");
    // The drive mapped through a link of its own, and an absolute link spelled through it.
    const fs::path viaLink = cd().parent_path() / "cdlink";
    fs::create_symlink(cd(), viaLink);
    fs::create_symlink(viaLink / "STORE" / "REAL.WAD", doom / "ABS.WAD");
    for (const fs::path& root : {cd(), viaLink}) {
        SCOPED_TRACE(root.string());
        Map('D', dos::DriveKind::CdRom, root, "TWKCD");
        EXPECT_EQ(Read("D:\\LEVELS\\DOOM\\ALIAS.WAD"), "real level");
        EXPECT_EQ(Read("d:\\levels\\doom\\alias.wad"), "real level");
        EXPECT_EQ(Read("D:\\LEVELS\\DOOM\\ABS.WAD"), "real level");
        EXPECT_EQ(Read("D:\\LEVELS\\SHELF\\REAL.WAD"), "real level");
        EXPECT_EQ(Read("D:\\SELF\\SELF\\STORE\\REAL.WAD"), "real level");
        EXPECT_EQ(Names("D:\\LEVELS\\DOOM\\*.WAD", 0), (List{"ABS.WAD", "ALIAS.WAD"}));
        EXPECT_EQ(Names("D:\\LEVELS\\SHELF\\*.*", 0), (List{"REAL.WAD"}));
        EXPECT_EQ(Names("D:\\LEVELS\\*.*", dos::faDirectory), (List{".", "..", "C_AND_C", "DOOM", "SHELF"}));
        dos::FindData f;
        dos::Search* h = nullptr;
        ASSERT_EQ(dos::FindFirst("D:\\LEVELS\\DOOM\\ALIAS.WAD", 0, f, h), 0);
        EXPECT_EQ(f.size, 10);
        EXPECT_EQ(f.attr, unsigned(dos::faReadOnly));
        dos::FindClose(h);
        // What is opened later is the path that was checked: the link's real path.
        dos::Resolved r;
        ASSERT_EQ(dos::Resolve("D:\\LEVELS\\SHELF\\REAL.WAD", r), dos::PathError::None);
        EXPECT_TRUE(r.exists);
        EXPECT_EQ(r.host, fs::canonical(cd() / "STORE" / "REAL.WAD").string());
        EXPECT_TRUE(dos::SetCurrentDir("D:\\LEVELS\\SHELF"));
        EXPECT_EQ(dos::GetCurrentDir('D'), "D:\\LEVELS\\SHELF");
    }
}

// The user's own disks: links lead wherever the user made them lead, for reading and writing.
TEST_F(LinkTest, LinksOnAFixedDriveLeadAnywhere) {
    fs::create_directories(outside() / "GAMES");
    fs::create_symlink(outside() / "GAMES", fixed() / "GAMES");
    fs::create_symlink(outside() / "SECRET.TXT", fixed() / "NOTE.TXT");
    fs::create_symlink("/etc/passwd", fixed() / "PASSWD");
    EXPECT_EQ(Read("E:\\NOTE.TXT"), "secret");
    EXPECT_TRUE(Read("E:\\PASSWD").has_value());
    EXPECT_EQ(Names("E:\\*.*", 0), (List{"NOTE.TXT", "PASSWD"}));
    EXPECT_TRUE(dos::SetCurrentDir("E:\\GAMES"));
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\GAMES\\LEVEL.WAD", f), 0);
    std::size_t moved = 0;
    ASSERT_EQ(dos::WriteBlock(f, "copied", 6, moved), 0);
    ASSERT_EQ(dos::CloseFile(f), 0);
    EXPECT_EQ(ReadFile(outside() / "GAMES" / "LEVEL.WAD"), "copied");
    EXPECT_EQ(Names("E:\\GAMES\\*.*", 0), (List{"LEVEL.WAD"}));
}

}  // namespace
