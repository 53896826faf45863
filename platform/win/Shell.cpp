// The shell: programs are started directly with an argument vector, documents and web
// addresses are handed to the desktop's opener.
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#include "Dos.h"
#include "DosInternal.h"
#include "Gfx.h"
#include "Services.h"

// Turns a ShellRequest into a started program or a call to the desktop's opener, and reports the
// outcome as one number, where values above 32 mean success. ShellExecute first offers the request
// to the interceptor, then settles the working directory, then sorts the file name into web
// address, executable or document. Executables go straight to Spawn; everything else passes
// through OpenWithDesktop, which finds xdg-open on the PATH and spawns that.
extern char** environ;

namespace win {

namespace {

// Must stay above 32, because OpenWithDesktop tells success from an error code by that limit.
constexpr int kStarted = 33;

ShellInterceptor interceptor;

// Splits at spaces and control characters; a run of them yields no empty words, so " a  b " gives
// "a" and "b".
std::vector<std::string> SplitWords(std::string_view params) {
    std::vector<std::string> words;
    std::string word;
    for (char c : params) {
        // The cast matters where char is signed: ANSI bytes from 128 up would be negative there
        // and count as separators.
        if (static_cast<unsigned char>(c) <= 32) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// "http://x", "mailto:x"; not "E:\X" (a drive) nor "host.example:8080/x" (a host and port).
bool HasScheme(std::string_view s) {
    const auto colon = s.find(':');
    // A colon at index 1 is a drive letter, so a scheme needs at least two characters before it.
    if (colon == std::string_view::npos || colon < 2) return false;
    const std::string_view scheme = s.substr(0, colon);
    if (!((scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z'))) return false;
    for (char c : scheme)
        if (!IsSchemeChar(c)) return false;
    // A dot before the colon suggests a host name, which is accepted as a scheme only when "//"
    // follows. "host.example:8080/x" has "80" there and is refused; "mailto:x" has no dot and
    // passes.
    return s.substr(colon + 1, 2) == "//" || scheme.find('.') == std::string_view::npos;
}

std::optional<std::string> FindInPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        // An empty PATH entry stands for the current directory, so "/usr/bin::/bin" tries
        // "/usr/bin", "." and "/bin" in that order.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + std::string(name);
        struct stat st {};
        // The regular-file test is needed because a directory with search permission also
        // satisfies X_OK.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        rest = rest.substr(colon + 1);
    }
}

int ResultOfSpawnError(int err) {
    switch (err) {
    case ENOENT: return SE_ERR_FNF;
    case ENOTDIR: return SE_ERR_PNF;
    case EACCES:
    case EPERM: return SE_ERR_ACCESSDENIED;
    case ENOEXEC: return SE_ERR_BADFORMAT;
    case ENOMEM:
    case EAGAIN: return SE_ERR_OOM;
    default: return SE_ERR_NOASSOC;
    }
}

// Started detached: a thread of ours reaps the child, so it never lingers as a zombie, and the
// child starts with default signal handling whatever this program has set.
int Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& cwd) {
    std::vector<char*> argv;
    // The vector borrows the strings' buffers, so program and args must stay unchanged until
    // posix_spawn returns. The program path itself serves as argv[0], and a null pointer ends the
    // list.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The actions for SIGKILL and SIGSTOP cannot be changed, so they are left out of the set to be
    // reset.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // The mask and the default set take effect only through these flags. Without them the child
    // would inherit blocked signals, and ignored ones would stay ignored across the exec.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, so errno is not consulted.
    if (r != 0) return ResultOfSpawnError(r);
    try {
        // pid is captured by value, since the detached thread may outlive this call.
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program still runs; it is reaped when this process ends.
    }
    return kStarted;
}

int OpenWithDesktop(const std::string& utf8Target, const std::string& cwd) {
    const auto opener = FindInPath("xdg-open");
    if (!opener) return SE_ERR_NOASSOC;
    const int r = Spawn(*opener, {utf8Target}, cwd);
    // The caller asked for a document, not for the opener, so a failure to start the opener is
    // reported as a missing association.
    return r > 32 ? r : SE_ERR_NOASSOC;
}

// A name ending in .EXE, in any case, counts without a look at the file's mode; any other name
// needs a regular file with at least one execute bit.
bool IsExecutable(const std::string& dosPath, const std::string& hostPath) {
    if (dosPath.size() >= 4 && dos::detail::EqualNoCase(std::string_view(dosPath).substr(dosPath.size() - 4), ".EXE"))
        return true;
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111);
}

}  // namespace

void SetShellInterceptor(ShellInterceptor i) { interceptor = std::move(i); }

// Returns a value above 32 once a process has started, otherwise an SE_ERR code. An interceptor
// that returns a value decides the result before any check is made; one that returns nothing lets
// the request continue.
int ShellExecute(const ShellRequest& request) {
    if (interceptor)
        if (auto r = interceptor(request)) return *r;
    if (!request.operation.empty() && !dos::detail::EqualNoCase(request.operation, "open")) return SE_ERR_NOASSOC;
    const std::string& file = request.file;
    if (file.empty()) return SE_ERR_FNF;

    std::string cwd;
    dos::Resolved dir;
    if (!request.dir.empty()) {
        // A directory that was asked for explicitly must exist, whereas an unusable current
        // directory merely leaves cwd empty and the child inherits the host process's own.
        if (dos::Resolve(request.dir, dir) != dos::PathError::None || !dir.exists || !dir.isDirectory) return SE_ERR_PNF;
        cwd = dir.host;
    } else if (dos::Resolve(dos::GetCurrentDir(), dir) == dos::PathError::None && dir.exists && dir.isDirectory) {
        cwd = dir.host;  // the started program inherits our current directory
    }

    const int cp = dos::AnsiCodePage();
    if (HasScheme(file)) return OpenWithDesktop(gfx::AnsiToUtf8(file, cp), cwd);
    // No DOS path holds '/': this is a web address without its scheme.
    if (file.find('/') != std::string::npos) return OpenWithDesktop("http://" + gfx::AnsiToUtf8(file, cp), cwd);

    std::string dosPath = file;
    // Neither a drive ("C:...") nor a leading backslash. Reading file[0] relies on the empty name
    // having been turned away above.
    const bool relative = !(file.size() >= 2 && file[1] == ':') && file[0] != '\\';
    if (relative && !request.dir.empty()) {
        dosPath = request.dir;
        // Adds a separator only where it is lacking: "C:\A" and "B.TXT" give "C:\A\B.TXT", and
        // "C:\" gives "C:\B.TXT".
        if (dosPath.back() != '\\') dosPath += '\\';
        dosPath += file;
    }
    dos::Resolved target;
    switch (dos::Resolve(dosPath, target)) {
    case dos::PathError::None: break;
    case dos::PathError::InvalidName: return SE_ERR_FNF;
    default: return SE_ERR_PNF;
    }
    if (!target.exists) return SE_ERR_FNF;
    if (!target.isDirectory && IsExecutable(dosPath, target.host)) {
        std::vector<std::string> args;
        // Words are split while still in ANSI, then each is converted, as the host program is
        // given UTF-8.
        for (const auto& w : SplitWords(request.params)) args.push_back(gfx::AnsiToUtf8(w, cp));
        return Spawn(target.host, args, cwd);
    }
    return OpenWithDesktop(target.host, cwd);
}

}  // namespace win
