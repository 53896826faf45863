// The media player on the wave-audio device of the desktop services.
#include "MPlayer.h"

#include "PropValues.h"

namespace vcl {

TMediaPlayer::TMediaPlayer(TComponent* AOwner) : TControl(AOwner) {
    width_ = 253;
    height_ = 30;
}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open() {
    // Closing first means that a failed open leaves no device, rather than the previous file's.
    Close();
    std::string error;
    device_ = win::OpenWaveDevice(fileName_, error);
    if (!device_) {
        // Set before the throw, so Error() still tells of the failure after the exception is
        // caught.
        error_ = 1;
        throw EMCIDeviceError(error);
    }
    error_ = 0;
}

void TMediaPlayer::Close() { device_.reset(); }

void TMediaPlayer::CheckOpen() const {
    if (!device_) throw EMCIDeviceError(SMCINotOpen);
}

void TMediaPlayer::Play() {
    CheckOpen();
    // A play that ran to its end leaves the position there: start again from the beginning.
    if (device_->Position() >= device_->Length()) device_->Seek(0);
    device_->Play();
}

void TMediaPlayer::Stop() {
    CheckOpen();
    device_->Stop();
}

void TMediaPlayer::Rewind() {
    CheckOpen();
    device_->Seek(0);
}

// Without a device this answers 0, whereas SetPosition() throws.
long TMediaPlayer::Position() const { return device_ ? static_cast<long>(device_->Position()) : 0; }

void TMediaPlayer::SetPosition(long ms) {
    CheckOpen();
    // Negative positions become 0 before the conversion to unsigned, where -1 would turn into
    // 4294967295.
    device_->Seek(static_cast<std::uint32_t>(ms < 0 ? 0 : ms));
}

long TMediaPlayer::Length() const { return device_ ? static_cast<long>(device_->Length()) : 0; }

TMPModes TMediaPlayer::Mode() const {
    // Of the modes, just these three are reported: no device, playing, and stopped for everything
    // else.
    if (!device_) return mpNotReady;
    return device_->Playing() ? mpPlaying : mpStopped;
}

void TMediaPlayer::Loaded() {
    TControl::Loaded();
    // Waits for the end of loading, so FileName may come after AutoOpen among the properties. A
    // file that cannot be opened makes the exception leave from here.
    if (autoOpen_) Open();
}

bool TMediaPlayer::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    using prop::Same;
    if (Same(name, "DeviceType")) {
        SetDeviceType(prop::Enum<TMPDeviceTypes>(
            v, ctx, {{"dtAutoSelect", dtAutoSelect}, {"dtAVIVideo", dtAVIVideo}, {"dtCDAudio", dtCDAudio},
                     {"dtDAT", dtDAT}, {"dtDigitalVideo", dtDigitalVideo}, {"dtMMMovie", dtMMMovie},
                     {"dtOther", dtOther}, {"dtOverlay", dtOverlay}, {"dtScanner", dtScanner},
                     {"dtSequencer", dtSequencer}, {"dtVCR", dtVCR}, {"dtVideodisc", dtVideodisc},
                     {"dtWaveAudio", dtWaveAudio}}));
    } else if (Same(name, "FileName")) {
        SetFileName(prop::String(v, ctx));
    } else if (Same(name, "AutoOpen")) {
        SetAutoOpen(prop::Bool(v, ctx));
    } else {
        // Names not handled here go to the base class, whose answer is passed on.
        return TControl::SetProperty(name, v, ctx);
    }
    return true;
}

}  // namespace vcl
