// Small CD fixtures for the level menu's tests: a CD folder mapped as drive E:, a Windows
// directory with its SYSTEM.INI, and helpers to run the menu on the test kit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Gfx.h"
#include "KitHelpers.h"
#include "TempFiles.h"
#include "TestKit.h"

namespace menutest {

// Points of the main window's background picture Image2 (its whole client area, 632 x 453)
// where no control lies: right of the menu bar, and right of the game pictures under the title.
constexpr gfx::Point kBesideTheBar{600, 420};
constexpr gfx::Point kUnderTheTitle{600, 30};
// The game pictures' top left corners: img1 to img5 at (2,2) in the panels Lev1 to Lev5, which
// stand at (14,14) and every 74 px down.
constexpr gfx::Point GamePictureOrigin(int game) { return {14 + 2, 14 + 2 + 74 * (game - 1)}; }
// The first entry of a list box, in its client area: 16 px rows from the top.
constexpr gfx::Point kFirstEntry{10, 16 / 2};

// A temporary folder holding a CD (drive E:), a hard disk (drive C:) and a Windows directory.
class CdFixture {
public:
    CdFixture();
    CdFixture(const CdFixture&) = delete;
    CdFixture& operator=(const CdFixture&) = delete;

    const std::filesystem::path& Cd() const { return cd_; }
    const std::filesystem::path& WinDir() const { return win_; }
    // A file on the CD, by a path relative to its root ("INSTALL/LV1.TXT"), with these bytes.
    void Write(const std::string& relPath, const std::string& bytes) const;
    void MakeDir(const std::string& relPath) const;
    void Remove(const std::string& relPath) const;
    // The sample CD's click sound as INSTALL/UP.WAV.
    void AddClickSound() const;
    // SYSTEM.INI's [mci] WaveAudio: nullopt writes the section without the key.
    void SetWaveAudio(const std::optional<std::string>& value) const;
    void RemoveSystemIni() const;
    testkit::Env Env() const;

    // Five games with a level list each and a few levels, the sound off.
    void StandardCd() const;

private:
    testkit::TempDir root_{"twk-menu"};
    std::filesystem::path cd_, disk_, win_;
};

using testkit::BoxLog;
using testkit::CentreOf;
using testkit::ScreenPoint;
using testkit::ScreenRect;

// Starts the menu with the launch argument and waits out the splash.
void StartMenu(testkit::Program& p, const CdFixture& cd, const std::string& argument = "TwK7GBRE");
using testkit::PostToProgram;
// Closes the active message box with its OK button (Return).
void ConfirmBox(testkit::Program& p);

using testkit::Crop;
using testkit::ResourcePicture;
using testkit::SamePixels;

}  // namespace menutest
