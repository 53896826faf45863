// The copy dialog in a small program on the test kit: a host window whose Copy button shows the
// dialog modally, as the main window's does, over a CD and a hard disk made of temporary folders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Copyu.h"
#include "Dos.h"
#include "KitHelpers.h"
#include "TempFiles.h"
#include "TestKit.h"
#include "Vcl.h"

namespace copytest {

namespace fs = std::filesystem;

// Points of the copy dialog's client area, from its form's layout: the centres of OkPan at
// (186,110) and CancelPan at (186,82), both 73 x 25; a point of DirectoryListBox1 at (8,10),
// off both buttons; the meter W95 at (4,6) of Panel2 at (4,142).
constexpr gfx::Point kOk{186 + 73 / 2, 110 + 25 / 2};
constexpr gfx::Point kCancel{186 + 73 / 2, 82 + 25 / 2};
constexpr gfx::Point kOffTheButtons{8 + 12, 10 + 10};
constexpr gfx::Point kMeter{4 + 4, 142 + 6};
// In the drive box's client area, a point of its text left of the arrow button; the entries of
// its drop-down list (a 1 px frame) and of the directory list, 16 px each, by row from 0.
constexpr gfx::Point kDriveBoxText{100, 9};
constexpr int kItemHeight = 16;
constexpr gfx::Point DropDownEntry(int row) { return {30, 1 + row * kItemHeight + kItemHeight / 2}; }
constexpr gfx::Point DirectoryEntry(int row) { return {40, 2 + row * kItemHeight + kItemHeight / 2}; }
// The host window's Copy button, at (10,10), 80 x 30.
constexpr gfx::Point kHostCopy{10 + 80 / 2, 10 + 30 / 2};

// Bytes that differ from file to file, so that a mixed-up copy shows.
std::string Bytes(std::size_t size, unsigned seed);
using testkit::ReadFile;
using testkit::WriteFile;

// The names of a folder's files (no folders), sorted.
std::vector<std::string> FilesIn(const fs::path& dir);

// The entries of a copy that stops at the failing one, in the search's order (the file system's):
// those copied before it and those never reached.
struct Outcome {
    std::vector<std::string> before, after;
};
Outcome Split(const std::vector<std::string>& order, const std::string& failing);

// The host window: one button that shows the copy dialog modally.
class THostForm : public vcl::TForm {
public:
    explicit THostForm(vcl::TComponent* owner);
    vcl::TPanel* CopyButton = nullptr;
};

// D: is the CD (read-only) and E: the hard disk; the program starts in D:\INSTALL, as START
// leaves it.
int CopyProgram(int argc, char** argv);

class CopyDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game folder of a game on the CD (host side).
    fs::path GameFolder(int game) const;
    void Start();
    // Sets what the main window would have set, and the target directory (none: keep it).
    void Choose(int game, const std::string& level, const std::string& targetDir = "");
    void OpenDialog();
    std::optional<testkit::WindowInfo> Dialog();
    // OK pressed and released on the dialog; then confirms every error box that comes, and
    // returns how many there were.
    int PressOk(win::MouseButton button = win::MouseButton::Left);
    int ConfirmBoxes();
    // The level's entries as the file search gives them, without those beginning with ".".
    std::vector<std::string> SearchOrder(const std::string& pattern);
    std::vector<vcl::ShownBox> Boxes();
    // Leaves the program; the test may then change the folders freely.
    void Stop();

    testkit::TempDir root{"twkcopy"};
    fs::path cd, hd;
    std::unique_ptr<testkit::Program> p;

private:
    // From SetUp to TearDown, after the program has been stopped.
    std::optional<testkit::BoxLog> boxes_;
};

}  // namespace copytest
