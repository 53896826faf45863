// Desktop services beside the window system: the shell and the wave-audio device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "WinApi.h"
#include "WinSys.h"

namespace win {

// ---- Shell ----------------------------------------------------------------------------------
// Desktop result codes: above 32 success; 2 file not found, 3 path not found, 8 out of memory,
// 31 no association.
constexpr int SE_ERR_FNF = 2, SE_ERR_PNF = 3, SE_ERR_OOM = 8, SE_ERR_NOASSOC = 31;
// 5: the host refused to run the file; 11: the file is no program the host can run.
constexpr int SE_ERR_ACCESSDENIED = 5, SE_ERR_BADFORMAT = 11;
constexpr int SW_SHOW = 5;

struct ShellRequest {
    Window* owner = nullptr;
    std::string operation;  // empty: the default verb, open
    std::string file;       // ANSI, as the caller gave it
    std::string params;
    std::string dir;
    int showCmd = SW_SHOW;
};

// An executable (an existing file on a DOS drive) is spawned directly with an argument vector
// (params split at characters with codes 32 or below, never through a command interpreter), in
// dir, detached, leaving no zombie. Anything else (a document, a web address; an address without
// a scheme is taken as http) goes to xdg-open as one argument.
TWKWIN_API int ShellExecute(const ShellRequest& request);

// Tests: an interceptor sees every request first; a value it returns is the result and nothing
// is spawned. The headless backend installs one that records, unless real spawning is asked for.
using ShellInterceptor = std::function<std::optional<int>(const ShellRequest&)>;
TWKWIN_API void SetShellInterceptor(ShellInterceptor interceptor);

// ---- Wave audio -----------------------------------------------------------------------------
// Opens a RIFF WAVE file (or no file: the device alone). Plays from the current position without
// waiting. On a host without audio output the device still opens and plays silently.
class TWKWIN_API WaveDevice {
public:
    virtual ~WaveDevice() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual std::uint32_t Position() = 0;  // milliseconds
    virtual std::uint32_t Length() = 0;
    virtual void Seek(std::uint32_t ms) = 0;
    virtual bool Playing() = 0;
};
// dosPath empty: open the device with no file. On failure, nullptr and error holds the
// multimedia system's readable text (for example "The specified file cannot be found...").
TWKWIN_API std::unique_ptr<WaveDevice> OpenWaveDevice(std::string_view dosPath, std::string& error);

// Tests: every play is reported (the DOS path of the file, "" for a device without one).
using PlayObserver = std::function<void(const std::string& dosPath)>;
TWKWIN_API void SetPlayObserver(PlayObserver observer);

}  // namespace win
