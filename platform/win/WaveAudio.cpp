// The wave-audio device: RIFF WAVE PCM files played through SDL audio. The position follows
// the window system's clock, so that it is exact under the headless backend's virtual time.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Dos.h"
#include "Services.h"
#include "WinSys.h"

namespace win {

namespace {

// Loads a PCM wave file into memory and plays it through SDL's audio queue, keeping time in
// milliseconds. OpenWaveDevice resolves the path, reads the bytes and lets ParseWave validate them
// before a device is built. The device works out its position from TickCount rather than from SDL,
// so it behaves the same with no audio output. The end of the sound is noticed when Position is
// next called, directly or through Playing or Stop.
constexpr const char* kNotFound =
    "The specified file cannot be found. Make sure the path and filename are correct.";
constexpr const char* kBadFormat =
    "The specified file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.";

// Told the DOS path on each Play call, even when the device is already playing or has nothing left
// to play.
PlayObserver playObserver;

struct Pcm {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::uint8_t> data;
    // Bytes per frame, one sample for each channel: 2 channels of 16 bits give 4. It is 0 for a
    // default Pcm, so check for data before dividing by it.
    std::uint32_t BlockAlign() const { return static_cast<std::uint32_t>(channels * bits / 8); }
};

std::uint32_t Le32(const std::uint8_t* p) {
    // Widening each byte first keeps the shift by 24 out of the sign bit of int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Walks the chunks after the 12-byte header, skipping unknown ones. Succeeds only if both a usable
// "fmt " and a "data" chunk were found, in either order.
bool ParseWave(const std::vector<std::uint8_t>& f, Pcm& out) {
    if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0) return false;
    bool haveFormat = false, haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= f.size()) {
        const std::uint8_t* id = f.data() + pos;
        const std::size_t size = Le32(f.data() + pos + 4);
        const std::size_t body = pos + 8;
        // A chunk may claim more bytes than the file holds; a truncated "data" chunk is then kept
        // as far as it goes.
        const std::size_t avail = std::min(size, f.size() - body);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (avail < 16) return false;
            const std::uint8_t* p = f.data() + body;
            if (Le16(p) != 1) return false;  // PCM only
            out.channels = Le16(p + 2);
            out.rate = static_cast<int>(Le32(p + 4));
            out.bits = Le16(p + 14);
            if ((out.channels != 1 && out.channels != 2) || (out.bits != 8 && out.bits != 16) || out.rate <= 0) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            out.data.assign(f.begin() + static_cast<std::ptrdiff_t>(body), f.begin() + static_cast<std::ptrdiff_t>(body + avail));
            haveData = true;
        }
        // An odd size is followed by one pad byte: a body at 20 with size 5 puts the next header
        // at 26.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat || !haveData) return false;
    // Drops a trailing partial frame, so 10 bytes at 4 per frame become 8. The format check has
    // ruled out a zero divisor by now.
    out.data.resize(out.data.size() / out.BlockAlign() * out.BlockAlign());
    return true;
}

// The sound's samples stay in memory from the open on; the audio output is opened only for a
// play and closed a while after it ends, so that a silent program keeps no output stream (and
// no audio thread) awake.
class SdlWaveDevice final : public WaveDevice, public WindowClient {
public:
    // How long the output stays open after a play: clicks in quick succession find it open.
    static constexpr unsigned kLingerMs = 1500;

    SdlWaveDevice(std::string dosPath, Pcm pcm) : dosPath_(std::move(dosPath)), pcm_(std::move(pcm)) {
        if (pcm_.data.empty()) return;
        length_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(pcm_.data.size() / pcm_.BlockAlign()) * 1000 /
                                             static_cast<std::uint64_t>(pcm_.rate));
    }

    ~SdlWaveDevice() override { CloseOutput(); }

    void Play() override {
        if (playObserver) playObserver(dosPath_);
        if (Playing() || position_ >= length_) return;
        playing_ = true;
        startTick_ = TickCount();
        startPosition_ = position_;
        if (OpenOutput()) {
            SDL_ClearQueuedAudio(device_);
            const std::size_t frame = static_cast<std::size_t>(static_cast<std::uint64_t>(position_) * pcm_.rate / 1000);
            const std::size_t offset = std::min(frame * pcm_.BlockAlign(), pcm_.data.size());
            SDL_QueueAudio(device_, pcm_.data.data() + offset, static_cast<Uint32>(pcm_.data.size() - offset));
        }
        ArmClose();
    }

    void Stop() override {
        // Read before Halt, which clears playing_ and would leave position_ at its last stored
        // value.
        position_ = Position();
        Halt();
    }

    std::uint32_t Position() override {
        if (playing_) {
            const std::uint64_t elapsed = TickCount() - startTick_;
            // Start position plus elapsed time, capped at the length: started at 200 and asked 300
            // ms later, it gives 500. Reaching the length also halts playback.
            position_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(startPosition_ + elapsed, length_));
            if (position_ >= length_) Halt();
        }
        return position_;
    }

    std::uint32_t Length() override { return length_; }

    // Leaves the device stopped, so Play must be called again to continue; targets past the end
    // are cut to the length.
    void Seek(std::uint32_t ms) override {
        Halt();
        position_ = std::min(ms, length_);
    }

    bool Playing() override {
        Position();
        return playing_;
    }

    void HandleMessage(const Message& m) override {
        if (m.kind != MessageKind::Timer || m.timerId != closeTimer_) return;
        KillTimer(closeTimer_);
        closeTimer_ = 0;
        if (Playing())
            ArmClose();  // played again meanwhile
        else
            CloseOutput();
    }

private:
    // The audio subsystem and, unless the driver is SDL's silent dummy, an output at the sound's
    // own format. Buffers of about 5 ms keep the first sample of a play close to the click.
    bool OpenOutput() {
        if (!audioInit_) {
            // Without an audio output the device still works, silently; the next play tries again.
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            audioInit_ = true;
        }
        if (device_) return true;
        // The dummy driver plays nothing anyway, and closing its output takes a quarter second.
        if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::strcmp(driver, "dummy") == 0) return false;
        SDL_AudioSpec want{};
        want.freq = pcm_.rate;
        want.format = pcm_.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        want.channels = static_cast<Uint8>(pcm_.channels);
        want.samples = 64;
        while (want.samples < 4096 && want.samples * 200 < pcm_.rate) want.samples = static_cast<Uint16>(want.samples * 2);
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!device_) return false;
        SDL_PauseAudioDevice(device_, 0);  // an empty queue plays silence until the sound is queued
        return true;
    }

    void CloseOutput() {
        if (closeTimer_) KillTimer(closeTimer_);
        closeTimer_ = 0;
        if (device_) SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
    }

    // The output closes a while after the play's end, on the window system's clock.
    void ArmClose() {
        if (!audioInit_) return;
        if (closeTimer_) KillTimer(closeTimer_);
        const std::uint32_t left = playing_ ? length_ - position_ : 0;
        closeTimer_ = SetTimer(this, left + kLingerMs);
    }

    void Halt() {
        playing_ = false;
        if (device_) SDL_ClearQueuedAudio(device_);
    }

    std::string dosPath_;
    Pcm pcm_;
    std::uint32_t length_ = 0, position_ = 0, startPosition_ = 0;
    std::uint64_t startTick_ = 0;
    bool playing_ = false;
    bool audioInit_ = false;
    SDL_AudioDeviceID device_ = 0;
    TimerId closeTimer_ = 0;
};

}  // namespace

// Returns nullptr with a message in error on failure; on success error is empty. An empty path
// yields a device of length 0 rather than an error.
std::unique_ptr<WaveDevice> OpenWaveDevice(std::string_view dosPath, std::string& error) {
    error.clear();
    if (dosPath.empty()) return std::make_unique<SdlWaveDevice>(std::string(), Pcm{});
    dos::Resolved r;
    if (dos::Resolve(dosPath, r) != dos::PathError::None || !r.exists || r.isDirectory) {
        error = kNotFound;
        return nullptr;
    }
    std::ifstream in(r.host, std::ios::binary);
    if (!in) {
        error = kNotFound;
        return nullptr;
    }
    // The whole file is held in memory, and ParseWave copies the samples out, so the stream is not
    // needed during playback.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Pcm pcm;
    if (!ParseWave(bytes, pcm)) {
        error = kBadFormat;
        return nullptr;
    }
    return std::make_unique<SdlWaveDevice>(std::string(dosPath), std::move(pcm));
}

void SetPlayObserver(PlayObserver observer) { playObserver = std::move(observer); }

}  // namespace win
