#include "MenuFixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>

#include "Forms.h"
#include "Graphics.h"
#include "Levmenu.h"
#include "Resources.h"

namespace fs = std::filesystem;

namespace menutest {

CdFixture::CdFixture() {
    std::string templ = (fs::temp_directory_path() / "twk-menu-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    root_ = templ;
    cd_ = root_ / "cd";
    disk_ = root_ / "disk";
    win_ = root_ / "windows";
    fs::create_directories(cd_ / "INSTALL");
    fs::create_directories(cd_ / "LEVELS");
    fs::create_directories(disk_);
    fs::create_directories(win_);
    SetWaveAudio("*");
}

CdFixture::~CdFixture() {
    std::error_code ec;
    // Fixtures that lock files give them back first, so the folder can go.
    for (auto& e : fs::recursive_directory_iterator(root_, ec))
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

void CdFixture::Write(const std::string& relPath, const std::string& bytes) const {
    const fs::path path = cd_ / relPath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void CdFixture::MakeDir(const std::string& relPath) const { fs::create_directories(cd_ / relPath); }

void CdFixture::Remove(const std::string& relPath) const { fs::remove_all(cd_ / relPath); }

void CdFixture::AddClickSound() const {
    fs::copy_file(fs::path(TWK_SAMPLE_CD) / "INSTALL" / "UP.WAV", cd_ / "INSTALL" / "UP.WAV",
                  fs::copy_options::overwrite_existing);
}

void CdFixture::SetWaveAudio(const std::optional<std::string>& value) const {
    std::ofstream out(win_ / "SYSTEM.INI", std::ios::binary);
    out << "[boot]\r\nshell=progman.exe\r\n\r\n[mci]\r\n";
    if (value) out << "WaveAudio=" << *value << "\r\n";
    out << "Sequencer=mciseq.drv\r\n";
}

void CdFixture::RemoveSystemIni() const { fs::remove(win_ / "SYSTEM.INI"); }

testkit::Env CdFixture::Env() const {
    return {{"TWK_DRIVES", "C=" + disk_.string() + ";E=cdrom:" + cd_.string() + ":TWKCD"},
            {"TWK_WINDIR", win_.string()}};
}

void CdFixture::StandardCd() const {
    Write("INSTALL/LV1.TXT", "SCG01EA.INI\r\nSCB02EB.INI\r\nNOTXT.INI\r\n");
    Write("INSTALL/LV2.TXT", "HELIX.RL2\r\nORBITAL.RL2\r\n");
    Write("INSTALL/LV3.TXT", "ASHES.WAD\r\nCATACOMB.WAD\r\n");
    Write("INSTALL/LV4.TXT", "ACT.MAP\r\n");
    Write("INSTALL/LV5.TXT", "ISLANDS.PUD\r\n");
    Write("LEVELS/C_AND_C/SCG01EA/SCG01EA.INI", "[Basic]\r\n");
    Write("LEVELS/C_AND_C/SCG01EA/BRIEF.TXT", "Hold the bridge.\r\nNo retreat.\r\n");
    Write("LEVELS/C_AND_C/SCB02EB/SCB02EB.INI", "[Basic]\r\n");
    Write("LEVELS/C_AND_C/SCB02EB/SCB02EB.TXT", "Night raid on the harbour.\r\n");
    Write("LEVELS/C_AND_C/NOTXT/NOTXT.INI", "[Basic]\r\n");
    Write("LEVELS/DESCENT/HELIX.RL2", "RL2");
    Write("LEVELS/DESCENT/HELIX.TXT", "Helix: a spiral mine.\r\n");
    Write("LEVELS/DESCENT/ORBITAL.RL2", "RL2");
    Write("LEVELS/DOOM/ASHES.WAD", "PWAD");
    Write("LEVELS/DOOM/ASHES.TXT", "Ashes of the old base.\r\n");
    Write("LEVELS/DOOM/CATACOMB.WAD", "PWAD");
    Write("LEVELS/DUKE/ACT.MAP", "MAP");
    Write("LEVELS/DUKE/ACT.TXT", "Act one.\r\n");
    Write("LEVELS/WARCRAFT/ISLANDS.PUD", "PUD");
    Write("LEVELS/WARCRAFT/ISLANDS.TXT", "Islands in the fog.\r\n");
}

BoxLog::BoxLog() {
    vcl::SetBoxObserver([this](const vcl::ShownBox& b) {
        std::lock_guard lock(mutex_);
        boxes_.push_back(b);
    });
}

BoxLog::~BoxLog() { vcl::SetBoxObserver({}); }

std::vector<vcl::ShownBox> BoxLog::Boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
}

gfx::Rect ScreenRect(testkit::Program& p, vcl::TControl* control) {
    gfx::Rect r;
    p.Call([&] {
        const gfx::Rect client = win::GetClientRectOnScreen(control->ParentForm()->Handle());
        const gfx::Point origin = control->ClientOriginInForm();
        r = {client.left + origin.x, client.top + origin.y, client.left + origin.x + control->Width(),
             client.top + origin.y + control->Height()};
    });
    return r;
}

gfx::Point ScreenPoint(testkit::Program& p, vcl::TControl* control, int x, int y) {
    const gfx::Rect r = ScreenRect(p, control);
    return {r.left + x, r.top + y};
}

gfx::Point CentreOf(testkit::Program& p, vcl::TControl* control) {
    const gfx::Rect r = ScreenRect(p, control);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void StartMenu(testkit::Program& p, const CdFixture& cd, const std::string& argument) {
    p.Start(LevmenuMain, {argument}, cd.Env());
    p.Advance(5000);
}

namespace {

class FunctionPoster final : public win::WindowClient {
public:
    void HandleMessage(const win::Message& m) override {
        std::unique_ptr<std::function<void()>> f(reinterpret_cast<std::function<void()>*>(m.wParam));
        (*f)();
    }
};

FunctionPoster poster;

}  // namespace

void PostToProgram(testkit::Program& p, std::function<void()> f) {
    p.WaitIdle();
    auto* job = new std::function<void()>(std::move(f));
    win::PostMessage(&poster, nullptr, 0, reinterpret_cast<std::intptr_t>(job));
    p.WaitIdle();
}

void ConfirmBox(testkit::Program& p) { p.Key(win::VK_RETURN); }

gfx::Surface Crop(const gfx::Surface& s, const gfx::Rect& r) {
    gfx::Surface out(r.Width(), r.Height());
    out.Blit(s, r, {0, 0}, out.Bounds());
    return out;
}

bool SamePixels(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

gfx::Surface ResourcePicture(const std::string& name) {
    auto bmp = gfx::LoadBmp(vcl::FindResource(name));
    if (!bmp) throw std::runtime_error("no picture " + name);
    return bmp->pixels;
}

}  // namespace menutest
