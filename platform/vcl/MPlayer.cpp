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
    // The old device is released first, so a failed open leaves the player closed and Mode() at
    // mpNotReady, with error_ at 1.
    Close();
    std::string error;
    device_ = win::OpenWaveDevice(fileName_, error);
    if (!device_) {
        error_ = 1;
        throw EMCIDeviceError(error);
    }
    error_ = 0;
}

void TMediaPlayer::Close() { device_.reset(); }

// Guards the calls that need a device. Position() and Length() answer 0 without one instead of
// raising.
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

long TMediaPlayer::Position() const { return device_ ? static_cast<long>(device_->Position()) : 0; }

void TMediaPlayer::SetPosition(long ms) {
    CheckOpen();
    // The device takes an unsigned position: without the test, -1 would turn into 4294967295.
    device_->Seek(static_cast<std::uint32_t>(ms < 0 ? 0 : ms));
}

long TMediaPlayer::Length() const { return device_ ? static_cast<long>(device_->Length()) : 0; }

// Only these three modes are ever reported, worked out afresh from the device on each call.
TMPModes TMediaPlayer::Mode() const {
    if (!device_) return mpNotReady;
    return device_->Playing() ? mpPlaying : mpStopped;
}

void TMediaPlayer::Loaded() {
    TControl::Loaded();
    // Opening waits until loading is over, so FileName is known whichever of the two properties
    // came first. A failure raises out of Loaded.
    if (autoOpen_) Open();
}

bool TMediaPlayer::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TMediaPlayer> published{
        {"DeviceType",
         prop::EnumNames<TMPDeviceTypes>{{"dtAutoSelect", dtAutoSelect}, {"dtAVIVideo", dtAVIVideo},
                                         {"dtCDAudio", dtCDAudio}, {"dtDAT", dtDAT},
                                         {"dtDigitalVideo", dtDigitalVideo}, {"dtMMMovie", dtMMMovie},
                                         {"dtOther", dtOther}, {"dtOverlay", dtOverlay}, {"dtScanner", dtScanner},
                                         {"dtSequencer", dtSequencer}, {"dtVCR", dtVCR},
                                         {"dtVideodisc", dtVideodisc}, {"dtWaveAudio", dtWaveAudio}},
         &TMediaPlayer::SetDeviceType},
        {"FileName", prop::String, &TMediaPlayer::SetFileName},
        {"AutoOpen", prop::Bool, &TMediaPlayer::SetAutoOpen},
    };
    // The table is built once, at the first call; names it lacks are left to TControl.
    return published.Write(*this, name, v, ctx) || TControl::SetProperty(name, v, ctx);
}

}  // namespace vcl
