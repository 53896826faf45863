// Components with owners and string lists: ownership order, the text file line rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes.h"
#include "Dos.h"

namespace {

using vcl::SplitTextLines;
using Lines = std::vector<std::string>;

// One row of the table: the raw bytes, the lines they must give, and a label printed when they
// differ.
struct LineCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

TEST(SplitTextLines, FollowsTheLineRulesOfListFiles) {
    // 45 characters over the limit of 255. The surplus is dropped up to the line end, so B still
    // starts a line of its own.
    const std::string longLine(300, 'x');
    const LineCase cases[] = {
        {"CR LF", "A.MAP\r\nB.MAP\r\n", {"A.MAP", "B.MAP"}},
        {"lone CR", "A\rB\rC", {"A", "B", "C"}},
        {"lone LF", "A\nB\n", {"A", "B"}},
        {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
        {"mixed", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
        {"no end after the last line", "A\r\nB", {"A", "B"}},
        {"empty lines are entries", "A\r\n\r\n\r\nB\r\n", {"A", "", "", "B"}},
        {"a lone line end is one empty entry", "\r\n", {""}},
        {"empty text", "", {}},
        {"Ctrl+Z ends the text", "A\r\nB\x1A" "C\r\nD\r\n", {"A", "B"}},
        {"Ctrl+Z after a line end adds nothing", "A\r\n\x1A", {"A"}},
        {"Ctrl+Z first", "\x1A" "A", {}},
        {"255 characters kept, the rest dropped", longLine + "\r\nB", {std::string(255, 'x'), "B"}},
        {"exactly 255", std::string(255, 'y'), {std::string(255, 'y')}},
        {"8-bit bytes kept", "\xE6\xF8\xE5\r\n", {"\xE6\xF8\xE5"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.what;
}

// SetText splits at line ends just as a file is split, but it neither cuts at 255 characters nor
// stops at Ctrl+Z, which stays an ordinary character.
TEST(StringList, TextSplitsWithoutTheFileLimits) {
    vcl::TStringList l;
    // The literal is broken after \x1A because B is a hexadecimal digit and would be read as part
    // of the escape.
    l.SetText(std::string(300, 'z') + "\r\n\x1A" "B");
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0].size(), 300u);
    EXPECT_EQ(l[1], "\x1A" "B");
    // Text closes each line with CR LF, the last one too, although the input had no line end
    // there.
    EXPECT_EQ(l.Text(), std::string(300, 'z') + "\r\n\x1A" "B\r\n");
}

TEST(StringList, ChangeEventsWaitForTheEndOfAnUpdate) {
    vcl::TStringList l;
    int changes = 0;
    l.OnChange = [&](vcl::TObject*) { ++changes; };
    l.Add("a");
    EXPECT_EQ(changes, 1);
    l.BeginUpdate();
    l.Add("b");
    l.Add("c");
    // Removes "a", which leaves b at 0 and c at 1. The two additions and this deletion are
    // reported as one change, so the counter goes from 1 to 2.
    l.Delete(0);
    EXPECT_EQ(changes, 1);
    l.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(l.IndexOf("C"), 1);  // case-insensitive, as the run time compares
    EXPECT_EQ(l.IndexOf("a"), -1);
    EXPECT_THROW(l.Get(2), vcl::Exception);
}

// Gives each test an empty list of drives plus T:, which maps to a temporary directory. The
// process number in its name keeps test programs that run at once apart.
class LoadFromFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vcl_core_lines_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        dos::ResetDrives();
        dos::SetDrive({'T', dos::DriveKind::Fixed, dir_.string(), "TEST"});
    }
    void TearDown() override {
        // The drive goes first, so that T: never points to a deleted directory.
        dos::ResetDrives();
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR, LF and Ctrl+Z as given. The temporary stream closes at the end of
        // the statement, so the file is complete before a test loads it.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::filesystem::path dir_;
};

TEST_F(LoadFromFileTest, ReadsTheLinesOfADosFile) {
    Write("LV1.TXT", "ACTMAN.MAP\r\nSCG13EA.MAP\r\n\x1Agarbage");
    vcl::TStringList l;
    // The name is in lower case on purpose: the file was written as LV1.TXT and must be found in
    // any case.
    l.LoadFromFile("T:\\lv1.txt");
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l[1], "SCG13EA.MAP");
}

TEST_F(LoadFromFileTest, ReadsWhateverTheProgramWideOpenModeSays) {
    Write("A.TXT", "x");
    // The mode is shared by the whole program, so it is put back for the tests that follow.
    const int saved = dos::GetFileMode();
    dos::SetFileMode(1);  // write-only would refuse a read
    vcl::TStringList l;
    l.LoadFromFile("T:\\A.TXT");
    EXPECT_EQ(dos::GetFileMode(), 1);
    dos::SetFileMode(saved);
    EXPECT_EQ(l.Count(), 1);
}

TEST_F(LoadFromFileTest, AMissingFileRaisesAndLeavesTheListAlone) {
    vcl::TStringList l;
    l.Add("kept");
    try {
        // The list must not be emptied until the file is open, or "kept" would be lost.
        l.LoadFromFile("T:\\INSTALL\\LV9.TXT");
        FAIL() << "no error";
    } catch (const vcl::EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file T:\\INSTALL\\LV9.TXT");
    }
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l[0], "kept");
}

// A component that notes when it goes.
class Noted : public vcl::TComponent {
public:
    // The log is held by reference and written on destruction, so it must outlive the component.
    Noted(vcl::TComponent* owner, std::string name, std::vector<std::string>& log) : TComponent(owner), log_(log) {
        SetName(std::move(name));
    }
    // This body runs before the base destructor frees the owned components, hence Root is noted
    // before B and A. The name is still valid here.
    ~Noted() override { log_.push_back(Name()); }

private:
    std::vector<std::string>& log_;
};

TEST(Component, FreesWhatItOwnsLastCreatedFirst) {
    std::vector<std::string> log;
    auto* root = new Noted(nullptr, "Root", log);
    auto* a = new Noted(root, "A", log);
    new Noted(a, "A1", log);
    new Noted(root, "B", log);
    auto* c = new Noted(root, "C", log);
    EXPECT_EQ(root->FindComponent("b")->Name(), "B");
    EXPECT_EQ(root->FindComponent("A1"), nullptr);  // only its own components
    // If C stayed in the list of its owner, deleting the root would free it a second time.
    delete c;  // leaves its owner's list
    EXPECT_EQ(root->ComponentCount(), 2);
    delete root;
    // Each notes itself before its own components go.
    EXPECT_EQ(log, (std::vector<std::string>{"C", "Root", "B", "A", "A1"}));
}

}  // namespace
