// The copy dialog never loses a file: a copy onto its own source, an entry at a target name that
// is no file, a source that changes while it is read, and a disk that fills. Each case says what
// is left on disk afterwards.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "CopyFixture.h"
#include "Mainu.h"

using namespace vcl;
using namespace copytest;

namespace {

class CopySafety : public CopyDialogTest {
protected:
    // The program with a drive table of the test's own.
    void StartWith(const std::string& drives) {
        testkit::Launch l;
        l.exe = (cd / "INSTALL" / "TWKGBR.EXE").string();
        l.env = {{"TWK_DRIVES", drives}, {"TWK_CODEPAGE", "1252"}};
        p = std::make_unique<testkit::Program>();
        p->Start(CopyProgram, l);
    }

    // A Doom II level of three files on the CD, the largest of them larger than what the file
    // layer reads ahead at once; the tests take the order the search gives them.
    std::map<std::string, std::string> DoomLevel() {
        std::map<std::string, std::string> files{
            {"FOUNDRY.TXT", Bytes(900, 1)}, {"FOUNDRY.DEH", Bytes(3000, 2)}, {"FOUNDRY.WAD", Bytes(1000000, 3)}};
        for (const auto& [name, bytes] : files) WriteFile(GameFolder(3) / name, bytes);
        return files;
    }

    // After a failure of the named file: the box once, the files before it copied, those after
    // it not copied.
    void ExpectStoppedAt(const Outcome& o, const fs::path& target, int boxes) {
        EXPECT_EQ(boxes, 1);
        p->Call([] { EXPECT_TRUE(CopyError); });
        for (const auto& name : o.before)
            EXPECT_EQ(ReadFile(target / name), ReadFile(GameFolder(3) / name)) << name << " is copied";
        for (const auto& name : o.after) EXPECT_FALSE(fs::exists(target / name)) << name << " is not copied";
    }
};

TEST_F(CopySafety, ACopyOntoItsOwnSourceFailsBeforeAnythingIsWritten) {
    const auto doom = DoomLevel();
    const std::map<std::string, std::string> cnc{{"SCG05EA.BIN", Bytes(7000, 4)}, {"SCG05EA.INI", Bytes(500, 5)}};
    for (const auto& [name, bytes] : cnc) WriteFile(GameFolder(1) / "SCG05EA" / name, bytes);
    fs::create_symlink(GameFolder(3), hd / "LINKED");
    struct Case {
        const char* what;
        std::string drives;
        char sourceDrive;
        int game;
        std::string target;
    };
    const std::string c = cd.string(), h = hd.string();
    const std::vector<Case> cases{
        {"one fixed drive, the level's own folder", "D=fixed:" + c + ";E=" + h, 'D', 3, "D:\\LEVELS\\DOOM"},
        {"two drives on one folder", "C=fixed:" + c + ";D=cdrom:" + c + ";E=" + h, 'D', 3, "C:\\LEVELS\\DOOM"},
        {"a link on the hard disk to the level's folder", "D=cdrom:" + c + ";E=" + h, 'D', 3, "E:\\LINKED"},
        {"a game-1 level folder on a fixed drive", "D=fixed:" + c + ";E=" + h, 'D', 1,
         "D:\\LEVELS\\C_AND_C\\SCG05EA"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StartWith(k.drives);
        p->Call([&] {
            CurrentGame = static_cast<std::int16_t>(k.game);
            LevelDir = ShortString(std::string(1, k.sourceDrive)) + ::GameFolder(k.game);
            LevelName = k.game == 1 ? "SCG05EA" : "FOUNDRY";
            CopyForm->DirectoryListBox1->SetDirectory(k.target);
        });
        OpenDialog();
        EXPECT_EQ(PressOk(), 1);
        p->Call([] {
            EXPECT_TRUE(CopyError);
            // The first file failed before both files were open.
            EXPECT_EQ(CopyForm->FileLabel->Caption(), "");
        });
        Stop();
        const auto& files = k.game == 1 ? cnc : doom;
        const fs::path folder = k.game == 1 ? GameFolder(1) / "SCG05EA" : GameFolder(3);
        for (const auto& [name, bytes] : files) EXPECT_EQ(ReadFile(folder / name), bytes) << name << " is untouched";
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                  static_cast<long>(files.size()));
    }
}

TEST_F(CopySafety, AnEntryAtTheTargetNameThatIsNoFileFailsAtOnce) {
    DoomLevel();
    struct Case {
        const char* what;
        // Makes the entry; returns a descriptor to close afterwards, or -1.
        std::function<int(const fs::path&)> make;
        std::function<bool(const fs::path&)> stillThere;
    };
    const std::vector<Case> cases{
        {"a FIFO with a reader waiting",
         [](const fs::path& at) {
             EXPECT_EQ(::mkfifo(at.c_str(), 0666), 0);
             return ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
         },
         [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
        {"a socket",
         [](const fs::path& at) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::strncpy(addr.sun_path, at.c_str(), sizeof addr.sun_path - 1);
             EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             return s;
         },
         [](const fs::path& at) { return fs::is_socket(fs::symlink_status(at)); }},
        {"a link to a device",
         [](const fs::path& at) {
             fs::create_symlink("/dev/null", at);
             return -1;
         },
         [](const fs::path& at) { return fs::is_symlink(fs::symlink_status(at)); }},
        {"a directory",
         [](const fs::path& at) {
             fs::create_directory(at);
             return -1;
         },
         [](const fs::path& at) { return fs::is_directory(fs::symlink_status(at)) && fs::is_empty(at); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const fs::path target = hd / "OUT";
        fs::remove_all(target);
        fs::create_directories(target);
        Start();
        const auto order = SearchOrder("D:\\LEVELS\\DOOM\\FOUNDRY.*");
        ASSERT_EQ(order.size(), 3u);
        // The second file of the search meets the entry.
        const Outcome o = Split(order, order[1]);
        const int fd = k.make(target / order[1]);
        Choose(3, "FOUNDRY", "E:\\OUT");
        OpenDialog();
        const int boxes = PressOk();
        ExpectStoppedAt(o, target, boxes);
        EXPECT_TRUE(k.stillThere(target / order[1]));
        if (fd >= 0) {
            // Nothing reached the FIFO's reader.
            char b = 0;
            if (fs::is_fifo(target / order[1])) {
                EXPECT_LE(::read(fd, &b, 1), 0);
            }
            ::close(fd);
        }
        Stop();
    }
}

TEST_F(CopySafety, ASourceThatChangesItsLengthDuringTheCopyFails) {
    const auto files = DoomLevel();
    const fs::path big = GameFolder(3) / "FOUNDRY.WAD";
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string asRead;  // what the file held for the copy's reads
    };
    const std::string wad = files.at("FOUNDRY.WAD");
    const std::vector<Case> cases{
        {"cut short", [&] { fs::resize_file(big, 5000); }, wad},
        {"grown", [&] { std::ofstream(big, std::ios::binary | std::ios::app) << Bytes(3000, 9); },
         wad + Bytes(3000, 9)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        WriteFile(big, files.at("FOUNDRY.WAD"));
        fs::remove_all(hd / "OUT");
        fs::create_directories(hd / "OUT");
        Start();
        const Outcome o = Split(SearchOrder("D:\\LEVELS\\DOOM\\FOUNDRY.*"), "FOUNDRY.WAD");
        bool changed = false;
        dos::SetFaultHook([&](dos::IoOp op, const std::string& host, std::int64_t offset) {
            if (op == dos::IoOp::Read && host == big.string() && offset >= 4096 && !changed) {
                changed = true;
                k.change();
            }
            return 0;
        });
        Choose(3, "FOUNDRY", "E:\\OUT");
        OpenDialog();
        p->Click(Dialog()->ClientPoint(kOk.x, kOk.y));
        ASSERT_TRUE(p->FindWindow("Error"));
        p->Call([] { EXPECT_EQ(CopyForm->FileLabel->Caption(), "FOUNDRY.WAD"); });
        ExpectStoppedAt(o, hd / "OUT", ConfirmBoxes());
        dos::SetFaultHook(nullptr);
        Stop();
        ASSERT_TRUE(changed);
        // The partial target stays, with what was read.
        const std::string partial = ReadFile(hd / "OUT" / "FOUNDRY.WAD");
        EXPECT_GT(partial.size(), 4096u);
        EXPECT_NE(partial.size(), wad.size());
        EXPECT_EQ(partial, k.asRead.substr(0, partial.size()));
    }
}

// The disk fills in the middle of the big file: the hook stands for it, so this runs on any
// machine (the tmpfs test in CopyTest does the same on a real small disk where it may mount).
TEST_F(CopySafety, ADiskThatFillsDuringAFileStopsTheCopyWithThePartialTarget) {
    const auto files = DoomLevel();
    Start();
    const Outcome o = Split(SearchOrder("D:\\LEVELS\\DOOM\\FOUNDRY.*"), "FOUNDRY.WAD");
    const std::string target = (hd / "OUT" / "FOUNDRY.WAD").string();
    dos::SetFaultHook([target](dos::IoOp op, const std::string& host, std::int64_t offset) -> dos::Fault {
        if (op != dos::IoOp::Write || host != target) return 0;
        return dos::Fault::FullDisk(offset >= 60000 ? 0 : static_cast<std::size_t>(60000 - offset));
    });
    Choose(3, "FOUNDRY", "E:\\OUT");
    OpenDialog();
    ExpectStoppedAt(o, hd / "OUT", PressOk());
    EXPECT_EQ(ReadFile(hd / "OUT" / "FOUNDRY.WAD"), files.at("FOUNDRY.WAD").substr(0, 60000));
}

// The last blocks wait in the write-behind until the close, which then meets the full disk. A file
// size limit is the full disk here: the host fails the write the same way.
TEST_F(CopySafety, ACloseThatCannotWriteTheRestFailsTheFile) {
    const std::map<std::string, std::string> files{
        {"HARBOUR.TXT", Bytes(900, 6)}, {"HARBOUR.MAP", Bytes(10000, 7)}, {"HARBOUR.ART", Bytes(800, 8)}};
    for (const auto& [name, bytes] : files) WriteFile(GameFolder(4) / name, bytes);
    Start();
    std::vector<std::string> order = SearchOrder("D:\\LEVELS\\DUKE\\HARBOUR.*");
    Outcome o = Split(order, "HARBOUR.MAP");
    Choose(4, "HARBOUR", "E:\\OUT");
    OpenDialog();
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 6000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto dialog = Dialog();
    p->Click(dialog->ClientPoint(kOk.x, kOk.y));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    // Every block was taken: the failure came at the close, when both files had been open.
    ASSERT_TRUE(p->FindWindow("Error"));
    p->Call([] { EXPECT_EQ(CopyForm->FileLabel->Caption(), "HARBOUR.MAP"); });
    const int boxes = ConfirmBoxes();
    EXPECT_EQ(boxes, 1);
    p->Call([] { EXPECT_TRUE(CopyError); });
    for (const auto& name : o.before) EXPECT_EQ(ReadFile(hd / "OUT" / name), files.at(name)) << name;
    for (const auto& name : o.after) EXPECT_FALSE(fs::exists(hd / "OUT" / name)) << name;
    EXPECT_EQ(ReadFile(hd / "OUT" / "HARBOUR.MAP"), files.at("HARBOUR.MAP").substr(0, 6000));
}

}  // namespace
