// Small CD fixtures for the level menu's tests: a CD folder mapped as drive E:, a Windows
// directory with its SYSTEM.INI, and helpers to run the menu on the test kit.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Gfx.h"
#include "TestKit.h"

namespace menutest {

// A temporary folder holding a CD (drive E:), a hard disk (drive C:) and a Windows directory.
class CdFixture {
public:
    CdFixture();
    ~CdFixture();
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
    std::filesystem::path root_, cd_, disk_, win_;
};

// Every message box the program shows, as the class library reports it.
class BoxLog {
public:
    BoxLog();
    ~BoxLog();
    std::vector<vcl::ShownBox> Boxes() const;

private:
    mutable std::mutex mutex_;
    std::vector<vcl::ShownBox> boxes_;
};

// Screen point of a point given in a control's client coordinates (read on the program's thread).
gfx::Point ScreenPoint(testkit::Program& p, vcl::TControl* control, int x, int y);
// The centre of a control on the screen.
gfx::Point CentreOf(testkit::Program& p, vcl::TControl* control);
// The rectangle of a control on the screen.
gfx::Rect ScreenRect(testkit::Program& p, vcl::TControl* control);

// Starts the menu with the launch argument and waits out the splash.
void StartMenu(testkit::Program& p, const CdFixture& cd, const std::string& argument = "TwK7GBRE");
// Runs f on the program's thread from its message loop and returns once the program is idle
// again, also when f is still running a modal showing (which Call would not allow).
void PostToProgram(testkit::Program& p, std::function<void()> f);
// Closes the active message box with its OK button (Return).
void ConfirmBox(testkit::Program& p);

// The part of a surface inside a rectangle.
gfx::Surface Crop(const gfx::Surface& s, const gfx::Rect& r);
bool SamePixels(const gfx::Surface& a, const gfx::Surface& b);
// A picture from the module's resources, as 32-bit pixels.
gfx::Surface ResourcePicture(const std::string& name);

}  // namespace menutest
