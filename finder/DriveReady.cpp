#include "DriveReady.h"

#include "Dos.h"
#include "SysUtils.h"

namespace twkrun {

namespace {

// A drive without a medium must fail the query instead of asking the user; the mode in force
// comes back however the query ends.
class CriticalErrorsFail {
public:
    CriticalErrorsFail() : kept_(dos::SetErrorMode(1)) {}
    ~CriticalErrorsFail() { dos::SetErrorMode(kept_); }
    CriticalErrorsFail(const CriticalErrorsFail&) = delete;
    CriticalErrorsFail& operator=(const CriticalErrorsFail&) = delete;

private:
    unsigned kept_;
};

}  // namespace

bool DriveReady(char Drive) {
    if (Drive >= 'a' && Drive <= 'z') Drive = static_cast<char>(Drive - 32);
    if (Drive < 'A' || Drive > 'Z') throw vcl::EConvertError("Tarnwick : Internal error - Not a valid drive ID");
    CriticalErrorsFail scope;
    return dos::DiskSize(Drive - 64) != -1;
}

}  // namespace twkrun
