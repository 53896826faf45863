// The copy dialog's copy of a large level, against cp, dd bs=2048 and a plain 2048-byte block
// copy through the same file layer without the meter and the label. Not a test: run it by hand
//   bench_copy [megabytes] [repetitions]
// and read the figures. The level is 200 MB in four files by default, copied 11 times each way.
// Each repetition runs every copy once, one after another, so that a ratio compares copies
// made under the same load; the ratios printed are medians of those per-repetition ratios, with
// the middle half of them beside, and the goal is dialog / cp at most 1.3.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Copyu.h"
#include "Dos.h"
#include "Mainu.h"
#include "TestKit.h"
#include "Vcl.h"

// Writes a level of four pseudo-random files into a temporary directory, mounts that directory as
// drives for a small program under the test kit, and times the same copy several ways in each
// repetition. The dialog is driven by clicks, while the plain copy and the drawing alone run as
// calls inside the program; cp and dd are separate processes. Each copy starts with an emptied
// target directory and is checked for file sizes afterwards. The medians are printed at the end,
// and the exit code tells only whether the copies were complete.
extern char** environ;

namespace fs = std::filesystem;
using namespace vcl;
using Clock = std::chrono::steady_clock;

namespace {

// A bare window whose panel opens the copy dialog when the mouse button is released over it. main
// clicks the panel's centre: left 10 plus half of 80 and top 10 plus half of 30 give (50, 25).
class THostForm : public TForm {
public:
    explicit THostForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsSingle);
        SetCaption("Host");
        SetBounds(0, 0, 200, 100);
        auto* button = new TPanel(this);
        button->SetParent(this);
        button->SetBounds(10, 10, 80, 30);
        // CopyForm is read at the click, not here, so it may be created after this form.
        button->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { CopyForm->ShowModal(); };
    }
};
THostForm* Host = nullptr;

// Entry point handed to the test kit's Start. Run returns only when the program ends, so main
// reaches the forms through Call and Click meanwhile.
int BenchProgram(int argc, char** argv) {
    SetCommandLine(argc, argv);
    InitModule();
    Application->CreateForm(Host);
    Application->CreateForm(CopyForm);
    Application->Run();
    DoneModule();
    return 0;
}

// Finds the command through PATH, waits for it and returns its exit status, or -1 when it could
// not be started or was ended by a signal.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The cast only satisfies the signature: posix_spawnp does not change the argument strings.
    // They belong to args, which outlives the call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The copy of the level's files as the dialog does it, with neither meter nor label.
bool PlainBlockCopy(const std::vector<std::string>& sources, const std::string& targetDir) {
    std::array<std::uint8_t, 2048> buffer;
    for (const auto& source : sources) {
        TUntypedFile from, to;
        AssignFile(from, source);
        if (Reset(from) != 0) return false;
        AssignFile(to, targetDir + "\\" + ExtractFileName(source));
        if (Rewrite(to) != 0) return false;
        // A read of 0 bytes marks the end of the file, so a short last block is still written:
        // 3000 bytes pass as 2048, then 952, then 0.
        for (;;) {
            std::uint16_t got = 0, put = 0;
            if (BlockRead(from, buffer.data(), 2048, got) != 0) return false;
            if (got == 0) break;
            // A write that takes fewer bytes than were read counts as a failure, even without an
            // error code.
            if (BlockWrite(to, buffer.data(), got, put) != 0 || put != got) return false;
        }
        CloseFile(from);
        CloseFile(to);
    }
    return true;
}

// CPU time of the calling thread: the program's own work, without waits on the disk's write-back.
double ThreadCpu() {
    // Only the difference of two readings taken on the same thread means anything, so callers take
    // both inside the program through Call.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Sorts its own copy and needs at least one value. For an even count it takes the upper of the two
// middle values: of four, the third smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 200;
    const int reps = std::max(1, argc > 2 ? std::atoi(argv[2]) : 11);
    const fs::path root = fs::temp_directory_path() / ("twk-copy-bench-" + std::to_string(::getpid()));
    const fs::path cd = root / "cd", hd = root / "hd";
    fs::create_directories(cd / "INSTALL");
    fs::create_directories(cd / "LEVELS" / "DOOM");

    // Four files: three large ones and a short description, as a level has.
    const std::vector<std::pair<std::string, long>> files{
        {"BIG.WAD", megabytes * 1024 * 1024 / 2}, {"BIG.DEH", megabytes * 1024 * 1024 / 4},
        {"BIG.LMP", megabytes * 1024 * 1024 / 4 - 3000}, {"BIG.TXT", 3000}};
    long total = 0;
    std::vector<std::string> dosSources, hostSources;
    for (const auto& [name, size] : files) {
        std::ofstream out(cd / "LEVELS" / "DOOM" / name, std::ios::binary);
        std::vector<char> chunk(1 << 20);
        std::uint32_t x = static_cast<std::uint32_t>(size);
        for (long done = 0; done < size;) {
            for (auto& c : chunk) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
            const long n = std::min<long>(size - done, static_cast<long>(chunk.size()));
            out.write(chunk.data(), n);
            done += n;
        }
        total += size;
        dosSources.push_back("D:\\LEVELS\\DOOM\\" + name);
        hostSources.push_back((cd / "LEVELS" / "DOOM" / name).string());
    }
    std::printf("level: %zu files, %.1f MB; %d runs each, medians\n", files.size(), total / 1048576.0, reps);

    testkit::Program p;
    testkit::Launch l;
    l.exe = (cd / "INSTALL" / "TWKGBR.EXE").string();
    l.env = {{"TWK_DRIVES", "D=cdrom:" + cd.string() + ";E=" + hd.string()}};
    fs::create_directories(hd);
    p.Start(BenchProgram, l);
    gfx::Point ok, copyButton;
    auto host = p.FindWindow("Host");
    copyButton = host->ClientPoint(50, 25);

    auto fresh = [&](const std::string& name) {
        fs::remove_all(hd / name);
        fs::create_directories(hd / name);
    };
    auto timed = [](const std::function<void()>& f) {
        const auto t0 = Clock::now();
        f();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto same = [&](const std::string& dir) {
        for (const auto& [name, size] : files)
            if (!fs::exists(hd / dir / name) || static_cast<long>(fs::file_size(hd / dir / name)) != size) return false;
        return true;
    };

    std::vector<double> dialog, plain, cp, dd, drawing, dialogCpu, plainCpu;
    bool allOk = true;
    for (int r = 0; r < reps; ++r) {
        // The dialog: Copy on the host, then OK; the click returns when the copy has ended.
        auto runDialog = [&] {
            fresh("DIALOG");
            p.Call([&] {
                CurrentGame = 3;
                LevelDir = "D:\\LEVELS\\DOOM\\";
                LevelName = "BIG";
                CopyForm->DirectoryListBox1->SetDirectory("E:\\DIALOG");
            });
            p.Click(copyButton);
            if (ok == gfx::Point{}) ok = p.ActiveWindow()->ClientPoint(186 + 36, 110 + 12);
            double cpu0 = 0, cpu1 = 0;
            p.Call([&] { cpu0 = ThreadCpu(); });
            dialog.push_back(timed([&] { p.Click(ok); }));
            p.Call([&] { cpu1 = ThreadCpu(); });
            dialogCpu.push_back(cpu1 - cpu0);
            allOk = allOk && same("DIALOG");
        };
        auto runPlain = [&] {
            fresh("PLAIN");
            bool plainOk = false;
            double cpu = 0;
            plain.push_back(timed([&] {
                p.Call([&] {
                    const double cpu0 = ThreadCpu();
                    plainOk = PlainBlockCopy(dosSources, "E:\\PLAIN");
                    cpu = ThreadCpu() - cpu0;
                });
            }));
            plainCpu.push_back(cpu);
            allOk = allOk && plainOk && same("PLAIN");
        };
        // Alternated, so that neither always follows the other's write-back.
        if (r % 2 == 0) {
            runDialog();
            runPlain();
        } else {
            runPlain();
            runDialog();
        }

        fresh("CP");
        cp.push_back(timed([&] {
            for (const auto& s : hostSources) Run({"cp", s, (hd / "CP").string() + "/"});
        }));
        allOk = allOk && same("CP");

        fresh("DD");
        dd.push_back(timed([&] {
            for (std::size_t i = 0; i < hostSources.size(); ++i)
                Run({"dd", "if=" + hostSources[i], "of=" + (hd / "DD" / files[i].first).string(), "bs=2048",
                     "status=none"});
        }));
        allOk = allOk && same("DD");

        // The meter's and the label's work alone: the same sequence of values, no files.
        drawing.push_back(timed([&] {
            p.Call([&] {
                for (const auto& [name, size] : files) {
                    CopyForm->W95->SetPercent(0);
                    CopyForm->FileLabel->SetCaption(name);
                    CopyForm->FileLabel->Repaint();
                    for (long copied = 0; copied < size;) {
                        copied = std::min(size, copied + 2048);
                        CopyForm->W95->SetPercent(static_cast<std::int16_t>(
                            Round(static_cast<long double>(copied) * 100.0L / static_cast<long double>(size))));
                    }
                }
            });
        }));
    }

    const double d = Median(dialog), pl = Median(plain), c = Median(cp), b = Median(dd), w = Median(drawing);
    const double dc = Median(dialogCpu), pc = Median(plainCpu);
    auto rate = [total](double s) { return total / 1048576.0 / s; };
    // The ratio of each repetition's pair, then their median and quartiles.
    auto ratios = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> r;
        for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
        std::sort(r.begin(), r.end());
        return r;
    };
    auto show = [](const char* what, const std::vector<double>& r) {
        std::printf("%-20s %6.2f  (quartiles %.2f to %.2f)\n", what, r[r.size() / 2], r[r.size() / 4],
                    r[(r.size() * 3) / 4]);
        return r[r.size() / 2];
    };
    std::printf("%-34s %8.3f s  %8.1f MB/s\n", "dialog copy (meter and label)", d, rate(d));
    std::printf("%-34s %8.3f s  %8.1f MB/s\n", "plain 2048-byte block copy", pl, rate(pl));
    std::printf("%-34s %8.3f s  %8.1f MB/s\n", "cp", c, rate(c));
    std::printf("%-34s %8.3f s  %8.1f MB/s\n", "dd bs=2048", b, rate(b));
    std::printf("%-34s %8.3f s\n", "meter and label alone, no files", w);
    const double toCp = show("dialog / cp", ratios(dialog, cp));
    show("dialog / dd bs=2048", ratios(dialog, dd));
    const double toPlain = show("dialog / plain", ratios(dialog, plain));
    std::printf("drawing overhead %+.1f%% (limit +10%%)\n", (toPlain - 1) * 100);
    std::printf("program thread CPU: dialog %.3f s, plain %.3f s (overhead %+.1f%%)\n", dc, pc, (dc / pc - 1) * 100);
    std::printf("meter and label alone / plain copy  %.2f%%\n", w / pl * 100);
    std::printf("dialog within 1.3 x cp: %s\n", toCp <= 1.3 ? "yes" : "NO");
    if (!allOk) std::printf("A COPY WAS INCOMPLETE\n");

    fs::remove_all(root);
    return allOk ? 0 : 1;
}
