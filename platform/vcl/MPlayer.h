// The media player, for the wave-audio device only.
#pragma once

#include <memory>
#include <string>

#include "Controls.h"
#include "Services.h"

namespace vcl {

enum TMPDeviceTypes { dtAutoSelect, dtAVIVideo, dtCDAudio, dtDAT, dtDigitalVideo, dtMMMovie, dtOther,
                      dtOverlay, dtScanner, dtSequencer, dtVCR, dtVideodisc, dtWaveAudio };
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

// Invisible here (the button bar is never shown by this system).
class TMediaPlayer : public TControl {
public:
    explicit TMediaPlayer(TComponent* AOwner);
    ~TMediaPlayer() override;
    TMPDeviceTypes DeviceType() const { return deviceType_; }
    void SetDeviceType(TMPDeviceTypes t) { deviceType_ = t; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& f) { fileName_ = f; }
    bool AutoOpen() const { return autoOpen_; }
    void SetAutoOpen(bool v) { autoOpen_ = v; }
    // Raises EMCIDeviceError with the multimedia system's text when the device cannot be opened.
    void Open();
    void Close();
    // Not open: EMCIDeviceError "No MCI device open". At the end of the sound it first seeks back
    // to the start; then it plays from the position and returns at once.
    void Play();
    void Stop();
    void Rewind();
    long Position() const;
    void SetPosition(long ms);
    long Length() const;
    TMPModes Mode() const;
    bool IsOpen() const { return device_ != nullptr; }
    int Error() const { return error_; }
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void Loaded() override;  // AutoOpen opens here

private:
    void CheckOpen() const;
    TMPDeviceTypes deviceType_ = dtAutoSelect;
    std::string fileName_;
    bool autoOpen_ = false;
    std::unique_ptr<win::WaveDevice> device_;
    int error_ = 0;
};

}  // namespace vcl
