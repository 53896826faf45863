#include "Runu.h"

#include <cstring>

#include "Forms.h"
#include "Services.h"

namespace {

constexpr std::size_t BufferSize = 80;

// Copies the string and its terminating zero into the buffer; false when it does not fit.
bool CopyToBuffer(const vcl::ShortString& s, char (&buffer)[BufferSize]) {
    if (s.Length() > BufferSize - 1) return false;
    std::memcpy(buffer, s.str().data(), s.Length());
    buffer[s.Length()] = '\0';
    return true;
}

}  // namespace

std::int16_t RunProgram(const vcl::ShortString& FilePath, const vcl::ShortString& Params,
                        const vcl::ShortString& Dir, std::int16_t ShowCmd) {
    // Checked before anything is touched, so a refused call leaves no trace.
    if (FilePath.Length() > BufferSize - 1 || Params.Length() > BufferSize - 1 ||
        Dir.Length() > BufferSize - 1)
        return win::SE_ERR_FNF;

    vcl::TForm* mainForm = vcl::Application ? vcl::Application->MainForm() : nullptr;
    win::Window* owner = mainForm ? mainForm->Handle() : nullptr;

    char fileBuffer[BufferSize];
    char paramsBuffer[BufferSize];
    char dirBuffer[BufferSize];
    CopyToBuffer(FilePath, fileBuffer);
    CopyToBuffer(Params, paramsBuffer);
    CopyToBuffer(Dir, dirBuffer);

    win::ShellRequest request;
    request.owner = owner;
    request.operation = "";  // the default verb, open
    request.file = fileBuffer;
    request.params = paramsBuffer;
    request.dir = dirBuffer;
    request.showCmd = ShowCmd;
    return static_cast<std::int16_t>(win::ShellExecute(request));
}
