/*
 * Lays out a temporary CD, hard disk and Windows folder on the real file system and starts the
 * menu on them. The constructor makes the folders and a first SYSTEM.INI, the writing methods fill
 * or change them, and the folder paths reach the program as environment variables when StartMenu
 * launches it. Only paths are handed over, not contents.
 */
#include "MenuFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Forms.h"
#include "Graphics.h"
#include "Levmenu.h"
#include "Resources.h"

namespace fs = std::filesystem;

namespace menutest {

CdFixture::CdFixture() {
    cd_ = root_ / "cd";
    disk_ = root_ / "disk";
    win_ = root_ / "windows";
    fs::create_directories(cd_ / "INSTALL");
    fs::create_directories(cd_ / "LEVELS");
    fs::create_directories(disk_);
    fs::create_directories(win_);
    // Needs win_ to exist already, since an ofstream creates no folders. The tests count on "*"
    // giving silence.
    SetWaveAudio("*");
}

void CdFixture::Write(const std::string& relPath, const std::string& bytes) const {
    testkit::WriteFile(cd_ / relPath, bytes);
}

void CdFixture::MakeDir(const std::string& relPath) const { fs::create_directories(cd_ / relPath); }

// Takes a file or a whole folder; a path that is not there is no error.
void CdFixture::Remove(const std::string& relPath) const { fs::remove_all(cd_ / relPath); }

void CdFixture::AddClickSound() const {
    fs::copy_file(fs::path(TWK_SAMPLE_CD) / "INSTALL" / "UP.WAV", cd_ / "INSTALL" / "UP.WAV",
                  fs::copy_options::overwrite_existing);
}

// Each call writes the whole file anew, so the last value wins. Binary mode keeps the \r\n line
// ends as written.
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

// Some levels come without a text on purpose: NOTXT, ORBITAL and CATACOMB. ReadformTest expects
// exactly the 20 files written here, so adding one changes its count.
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

void StartMenu(testkit::Program& p, const CdFixture& cd, const std::string& argument) {
    p.Start(LevmenuMain, {argument}, cd.Env());
    p.Advance(5000);
}

void ConfirmBox(testkit::Program& p) { p.Key(win::VK_RETURN); }

}  // namespace menutest
