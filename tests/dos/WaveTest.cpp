/*
 * Checks the wave device that win::OpenWaveDevice returns: which files it accepts, how long they
 * last, how its position moves, and how long the audio output stays open. The tests build small
 * wave files in memory, write them to the fixture's CD folder and open them through D: paths. Time
 * moves only when a test adds to fakeNow, and timers fire only through FireTimers, so the expected
 * positions are exact to the millisecond. SetUp resets this shared clock and timer table before
 * each test.
 */
#include <SDL.h>

#include <cstring>
#include <map>

#include "DosFixture.h"
#include "Services.h"
#include "WinSys.h"

using namespace dostest;

// The window system's clock and timers, played by the test.
namespace {
std::uint64_t fakeNow = 0;
// The client pointer is not owned. The interval is only recorded, never waited for; the last test
// reads it back to learn how long the output lingers.
struct FakeTimer {
    win::WindowClient* client;
    unsigned interval;
};
std::map<win::TimerId, FakeTimer> fakeTimers;
// Starts at 1 and is not reset between tests, so no two timers of a run share an id.
win::TimerId nextTimer = 1;

// Fires every timer as the window system would when its interval has passed.
void FireTimers() {
    // Works on a copy because a handler may call SetTimer or KillTimer, which change the map and
    // could invalidate the iterator of a loop over it.
    const auto due = fakeTimers;
    for (const auto& [id, t] : due) {
        // A handler called earlier in this loop may have killed this timer, and a killed timer
        // must not fire.
        if (!fakeTimers.count(id)) continue;
        win::Message m;
        m.kind = win::MessageKind::Timer;
        m.timerId = id;
        t.client->HandleMessage(m);
    }
}
}  // namespace
namespace win {
// These three have external linkage, outside the unnamed namespace, so that code in other
// translation units can call them.
std::uint64_t TickCount() { return fakeNow; }
TimerId SetTimer(WindowClient* client, unsigned intervalMs) {
    fakeTimers[nextTimer] = {client, intervalMs};
    return nextTimer++;
}
void KillTimer(TimerId id) { fakeTimers.erase(id); }
}  // namespace win

namespace {

const char* const kNotFound = "The specified file cannot be found. Make sure the path and filename are correct.";
const char* const kBadFormat =
    "The specified file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.";

void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& s, unsigned v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Builds a RIFF file in memory, with its numbers in little-endian order. The fields are not
// checked against each other, so a test can ask for formats the device must refuse.
std::string Wave(unsigned tag, unsigned channels, unsigned rate, unsigned bits, std::size_t dataBytes,
                 bool extraChunk = false) {
    std::string fmt;
    Put16(fmt, tag);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second, then bytes per sample frame: 22050 Hz, 2 channels and 16 bits give 88200
    // and 4.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, channels * bits / 8);
    Put16(fmt, bits);
    std::string body = "WAVE";
    // The explicit length 8 keeps the zero bytes, at which a plain literal would end: four of size
    // (3), three of data and one of padding. A reader that skips 3 bytes instead of 4 misses the
    // format chunk.
    if (extraChunk) body += std::string("LIST") + std::string("\x03\0\0\0abc\0", 8);  // odd size, padded
    body += "fmt ";
    Put32(body, static_cast<unsigned>(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, static_cast<unsigned>(dataBytes));
    body += std::string(dataBytes, '\x80');
    std::string file = "RIFF";
    // The RIFF size leaves out the tag and the size field itself: 8000 data bytes give 4 + 24 + 8
    // + 8000 = 8036.
    Put32(file, static_cast<unsigned>(body.size()));
    return file + body;
}

class WaveTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        fakeNow = 1000;
        fakeTimers.clear();
        // The observer captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        win::SetPlayObserver([this](const std::string& p) { played_.push_back(p); });
    }
    void TearDown() override {
        win::SetPlayObserver(nullptr);
        DosTest::TearDown();
    }
    std::vector<std::string> played_;
};

TEST_F(WaveTest, LengthOfEachPcmLayout) {
    // The length is data bytes over bytes per second: 44100 bytes of 16-bit stereo at 22050 Hz are
    // 44100 / 88200 s, or 500 ms.
    struct Case {
        unsigned channels, rate, bits;
        std::size_t bytes;
        bool extra;
        std::uint32_t ms;
    } cases[] = {
        {1, 8000, 8, 8000, false, 1000},
        {2, 22050, 16, 22050 * 4 / 2, true, 500},
        {1, 11025, 16, 11025 * 2 * 3, false, 3000},
        {2, 44100, 8, 441 * 2, false, 10},
    };
    for (const auto& c : cases) {
        WriteFile(cd() / "INSTALL" / "UP.WAV", Wave(1, c.channels, c.rate, c.bits, c.bytes, c.extra));
        // Starts with text in it to show that a successful open empties the message.
        std::string error = "stale";
        auto dev = win::OpenWaveDevice("D:\\INSTALL\\UP.WAV", error);
        ASSERT_NE(dev, nullptr) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(dev->Length(), c.ms) << c.channels << "x" << c.bits << "@" << c.rate;
        EXPECT_EQ(dev->Position(), 0u);
    }
}

TEST_F(WaveTest, FilesThatCannotBeOpened) {
    std::string error;
    EXPECT_EQ(win::OpenWaveDevice("D:\\INSTALL\\UP.WAV", error), nullptr);
    EXPECT_EQ(error, kNotFound);
    EXPECT_EQ(win::OpenWaveDevice(":\\INSTALL\\UP.WAV", error), nullptr);  // no drive letter at all
    EXPECT_EQ(error, kNotFound);

    const std::string notWaves[] = {
        "plain text, no RIFF header at all",
        Wave(3, 1, 8000, 32, 64),   // floating point, not PCM
        Wave(1, 1, 8000, 24, 64),   // 24 bits
        Wave(1, 6, 8000, 16, 64),   // six channels
        Wave(1, 1, 8000, 8, 64).substr(0, 30),  // cut inside its format chunk
        Wave(1, 1, 8000, 8, 64).replace(8, 4, "AVI "),
    };
    for (const auto& bytes : notWaves) {
        WriteFile(cd() / "BAD.WAV", bytes);
        error.clear();
        EXPECT_EQ(win::OpenWaveDevice("D:\\BAD.WAV", error), nullptr);
        EXPECT_EQ(error, kBadFormat);
    }
}

// The click sound is read from the CD like any of its files: a link out of the CD is no sound.
TEST_F(WaveTest, AClickSoundThatLeadsOutOfTheCdIsNotFound) {
    const fs::path outside = cd().parent_path() / "outside.wav";
    WriteFile(outside, Wave(1, 1, 8000, 8, 8000));
    fs::create_directories(cd() / "INSTALL");
    fs::create_symlink(outside, cd() / "INSTALL" / "UP.WAV");
    std::string error;
    EXPECT_EQ(win::OpenWaveDevice("D:\\INSTALL\\UP.WAV", error), nullptr);
    EXPECT_EQ(error, kNotFound);
    // The old link has to go first, since create_symlink fails on an existing name. The new target
    // is relative to INSTALL and so stays on the CD, which shows that links as such are accepted.
    fs::remove(cd() / "INSTALL" / "UP.WAV");
    fs::rename(outside, cd() / "SOUND.WAV");
    fs::create_symlink("../SOUND.WAV", cd() / "INSTALL" / "UP.WAV");
    EXPECT_NE(win::OpenWaveDevice("D:\\INSTALL\\UP.WAV", error), nullptr) << error;
}

TEST_F(WaveTest, PositionFollowsTheClockFromPlayToTheEnd) {
    WriteFile(cd() / "UP.WAV", Wave(1, 1, 8000, 8, 4000));  // 500 ms
    std::string error;
    auto dev = win::OpenWaveDevice("D:\\UP.WAV", error);
    ASSERT_NE(dev, nullptr);
    EXPECT_FALSE(dev->Playing());
    fakeNow += 100;
    EXPECT_EQ(dev->Position(), 0u);  // nothing moves before Play

    dev->Play();
    EXPECT_TRUE(dev->Playing());
    fakeNow += 120;
    EXPECT_EQ(dev->Position(), 120u);
    dev->Play();  // a play while playing goes on from where it is
    fakeNow += 80;
    EXPECT_EQ(dev->Position(), 200u);
    fakeNow += 1000;
    EXPECT_EQ(dev->Position(), 500u);
    EXPECT_FALSE(dev->Playing());

    dev->Play();  // at the end: nothing to play
    EXPECT_FALSE(dev->Playing());
    dev->Seek(0);
    dev->Play();
    fakeNow += 300;
    dev->Stop();
    fakeNow += 100;
    EXPECT_EQ(dev->Position(), 300u);
    EXPECT_FALSE(dev->Playing());
    dev->Seek(9999);
    EXPECT_EQ(dev->Position(), 500u);
    // Four plays are reported, one for each Play call, including the one during playback and the
    // one at the end that started nothing.
    EXPECT_EQ(played_, std::vector<std::string>(4, "D:\\UP.WAV"));
}

TEST_F(WaveTest, SeekWhilePlayingStopsThere) {
    WriteFile(cd() / "UP.WAV", Wave(1, 1, 8000, 8, 8000));
    std::string error;
    auto dev = win::OpenWaveDevice("D:\\UP.WAV", error);
    ASSERT_NE(dev, nullptr);
    dev->Play();
    fakeNow += 400;
    // The seek both moves and stops: the 50 ms that follow leave the position at 100, and the next
    // Play counts on from there to 150.
    dev->Seek(100);
    EXPECT_FALSE(dev->Playing());
    fakeNow += 50;
    EXPECT_EQ(dev->Position(), 100u);
    dev->Play();
    fakeNow += 50;
    EXPECT_EQ(dev->Position(), 150u);
}

TEST_F(WaveTest, TheDeviceAloneHasNothingToPlay) {
    std::string error = "stale";
    auto dev = win::OpenWaveDevice("", error);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(dev->Length(), 0u);
    dev->Play();
    EXPECT_FALSE(dev->Playing());
    EXPECT_EQ(played_, std::vector<std::string>{""});
}

// Silence costs nothing: the audio output exists only from a play until a while after its end.
TEST_F(WaveTest, TheOutputIsOpenOnlyAroundAPlay) {
    WriteFile(cd() / "UP.WAV", Wave(1, 1, 8000, 8, 800));  // 100 ms
    std::string error;
    auto dev = win::OpenWaveDevice("D:\\UP.WAV", error);
    ASSERT_NE(dev, nullptr);
    // SDL_WasInit returns the asked subsystems that are running, so 0 means that audio is off.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "opening the file alone starts no audio";
    EXPECT_TRUE(fakeTimers.empty());

    dev->Play();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_EQ(fakeTimers.size(), 1u);
    const unsigned linger = fakeTimers.begin()->second.interval;
    EXPECT_GT(linger, 100u) << "the output outlives the sound";
    EXPECT_LE(linger, 100u + 3000u) << "and closes soon after";

    fakeNow += 50;
    FireTimers();  // early (the sound played again from a seek): the output stays open
    dev->Seek(0);
    dev->Play();
    FireTimers();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // The second play must not leave a second timer beside the first.
    ASSERT_EQ(fakeTimers.size(), 1u);

    // Goes past the 100 ms of sound and the whole linger time, so that this firing, unlike the two
    // before, closes the output and kills the timer.
    fakeNow += 100 + linger;
    EXPECT_FALSE(dev->Playing());
    FireTimers();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(fakeTimers.empty());

    dev->Seek(0);
    dev->Play();  // a later click opens it again
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    dev.reset();  // closing the file mid-play closes the output and its timer
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(fakeTimers.empty());
}

}  // namespace
