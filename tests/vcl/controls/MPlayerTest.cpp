// The media player: its errors, and a play that starts again from the beginning after the end.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

// A RIFF WAVE file of 8-bit mono PCM at 8000 Hz lasting ms milliseconds.
std::string Wave(int ms) {
    // One byte per sample at 8000 Hz makes 8 bytes per millisecond, so 100 ms gives 800 bytes.
    const std::uint32_t n = static_cast<std::uint32_t>(8 * ms);
    auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto le16 = [](unsigned v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    // The RIFF size counts what follows its own field: 4 bytes for "WAVE", 24 for the format
    // chunk, 8 for the data header and n samples, so 836 for 100 ms. The samples are 0x80 because
    // 8-bit PCM is unsigned and silence lies in the middle.
    return "RIFF" + le32(36 + n) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) +
           le16(8) + "data" + le32(n) + std::string(n, '\x80');
}

// Turns a raised device error into its message. A call that raises nothing yields a text no
// expected message equals, and other exception types pass through to the test.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vcl::EMCIDeviceError& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

class MediaPlayerTest : public FormTest {
protected:
    void SetUp() override {
        WriteFile(dir / "UP.WAV", Wave(100));
        WriteFile(dir / "BAD.WAV", "not a wave");
        StartForm([&](vcl::TForm& f) {
            // The drive table is shared by the whole process, so it is emptied before E: is mapped
            // to the temporary folder.
            dos::ResetDrives();
            dos::SetDrive({'E', dos::DriveKind::CdRom, dir.path().string(), "TWKCD"});
            player = new vcl::TMediaPlayer(&f);
            player->SetParent(&f);
            player->SetVisible(false);
            player->SetDeviceType(vcl::dtWaveAudio);
        });
    }
    void TearDown() override {
        p.Call([] { dos::ResetDrives(); });
    }
    TempDir dir;
    vcl::TMediaPlayer* player = nullptr;
};

TEST_F(MediaPlayerTest, PlayWhileNotOpenAndOpenOfAMissingFileRaise) {
    std::string notOpen, missing, bad, expectedMissing, expectedBad;
    p.Call([&] {
        notOpen = MessageOf([&] { player->Play(); });
        player->SetFileName("E:\\INSTALL\\UP.WAV");
        missing = MessageOf([&] { player->Open(); });
        player->SetFileName("E:\\BAD.WAV");
        bad = MessageOf([&] { player->Open(); });
        // The expected messages come from the same device call on the same names, so the test does
        // not depend on their wording. The first name lies in a folder that was not created, the
        // second is a file without a RIFF header.
        win::OpenWaveDevice("E:\\INSTALL\\UP.WAV", expectedMissing);
        win::OpenWaveDevice("E:\\BAD.WAV", expectedBad);
    });
    EXPECT_EQ(notOpen, "No MCI device open");
    EXPECT_FALSE(expectedMissing.empty());
    EXPECT_EQ(missing, expectedMissing);
    EXPECT_EQ(bad, expectedBad);
    bool open = true;
    // A failed Open leaves the player closed, and Play then gives the same error as before the
    // first Open.
    p.Call([&] {
        open = player->IsOpen();
        notOpen = MessageOf([&] { player->Play(); });
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(notOpen, "No MCI device open");
}

TEST_F(MediaPlayerTest, APlayThatRanToItsEndStartsAgainFromTheBeginning) {
    long length = 0, pos = 0;
    p.Call([&] {
        player->SetFileName("E:\\UP.WAV");
        player->Open();
        length = player->Length();
        player->Play();
    });
    EXPECT_EQ(length, 100);
    p.Advance(30);
    p.Call([&] {
        player->Play();  // still playing: goes on without restarting
        pos = player->Position();
    });
    EXPECT_EQ(pos, 30);
    // 30 + 200 ms is past the end, so the position stops at the length of 100.
    p.Advance(200);
    p.Call([&] { pos = player->Position(); });
    EXPECT_EQ(pos, 100);
    vcl::TMPModes mode = vcl::mpNotReady;
    // No time passes inside the call, so the position read right after Play is exactly the start.
    p.Call([&] {
        player->Play();
        pos = player->Position();
        mode = player->Mode();
    });
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(mode, vcl::mpPlaying);
    p.Advance(50);
    p.Call([&] { pos = player->Position(); });
    EXPECT_EQ(pos, 50);
    EXPECT_EQ(p.Plays().size(), 3u);
}

}  // namespace
}  // namespace controls_test
