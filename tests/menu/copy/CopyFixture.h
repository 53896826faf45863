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

// Bytes that differ from file to file, so that a mixed-up copy shows.
std::string Bytes(std::size_t size, unsigned seed);
using testkit::ReadFile;
using testkit::WriteFile;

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
