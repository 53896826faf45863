/*
 * Drives the copy dialog the way a user would: SetUp lays out the CD and hard disk folders, Start
 * runs CopyProgram with them as D: and E:, Choose fills in the program's globals, and OpenDialog
 * and PressOk click through the host window and the dialog. The test methods reach forms and
 * globals through p->Call, so Start must come before them. Stop destroys the program, after which
 * a test may call Start again.
 */
#include "CopyFixture.h"

#include <unistd.h>

#include <algorithm>

#include "Mainu.h"

using namespace vcl;

namespace copytest {

namespace {
THostForm* Host = nullptr;
}

// The same size and seed give the same bytes, so a test can rebuild the expected content instead
// of keeping it. With one seed, a shorter string is a prefix of a longer one.
std::string Bytes(std::size_t size, unsigned seed) {
    std::string s(size, '\0');
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very few
        // steps.
        c = static_cast<char>(x >> 24);
    }
    return s;
}

THostForm::THostForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsSingle);
    SetCaption("Host");
    SetBounds(0, 0, 200, 100);
    CopyButton = new TPanel(this);
    CopyButton->SetParent(this);
    CopyButton->SetBounds(10, 10, 80, 30);
    CopyButton->SetCaption("Copy");
    // CopyForm is read at the click, not here, so Host may be created before it.
    CopyButton->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { CopyForm->ShowModal(); };
}

int CopyProgram(int argc, char** argv) {
    SetCommandLine(argc, argv);
    InitModule();
    dos::SetCurrentDir("D:\\INSTALL");
    Application->SetTitle("Copy test");
    // The first form created becomes the application's main form, so Host has to precede CopyForm.
    Application->CreateForm(Host);
    Application->CreateForm(CopyForm);
    Application->Run();
    DoneModule();
    CopyForm = nullptr;
    Host = nullptr;
    return 0;
}

void CopyDialogTest::SetUp() {
    cd = root / "cd";
    hd = root / "hd";
    fs::create_directories(cd / "INSTALL");
    for (const char* g : {"C_AND_C", "DESCENT", "DOOM", "DUKE", "WARCRAFT"}) fs::create_directories(cd / "LEVELS" / g);
    fs::create_directories(hd / "OUT");
    boxes_.emplace();
}

void CopyDialogTest::TearDown() {
    // The program goes first, since until then it may still call the hook or show a box.
    Stop();
    dos::SetFaultHook(nullptr);
    boxes_.reset();
}

void CopyDialogTest::Stop() { p.reset(); }

fs::path CopyDialogTest::GameFolder(int game) const {
    static const char* const names[] = {"", "C_AND_C", "DESCENT", "DOOM", "DUKE", "WARCRAFT"};
    return cd / "LEVELS" / names[game];
}

void CopyDialogTest::Start() {
    testkit::Launch l;
    l.exe = (cd / "INSTALL" / "TWKGBR.EXE").string();
    l.env = {{"TWK_DRIVES", "D=cdrom:" + cd.string() + ";E=" + hd.string()}, {"TWK_CODEPAGE", "1252"}};
    p = std::make_unique<testkit::Program>();
    p->Start(CopyProgram, l);
}

void CopyDialogTest::Choose(int game, const std::string& level, const std::string& targetDir) {
    p->Call([&] {
        CurrentGame = static_cast<std::int16_t>(game);
        // The leading :: picks the program's own GameFolder; the fixture's member of that name
        // gives a host path.
        LevelDir = ShortString("D") + ::GameFolder(game);
        LevelName = level;
        if (!targetDir.empty()) CopyForm->DirectoryListBox1->SetDirectory(targetDir);
    });
}

void CopyDialogTest::OpenDialog() {
    auto host = p->FindWindow("Host");
    ASSERT_TRUE(host);
    p->Click(host->ClientPoint(kHostCopy.x, kHostCopy.y));
    ASSERT_TRUE(Dialog() && Dialog()->visible) << "the dialog did not open";
}

std::optional<testkit::WindowInfo> CopyDialogTest::Dialog() {
    win::Window* handle = nullptr;
    p->Call([&] { handle = CopyForm->Handle(); });
    for (const auto& w : p->Windows())
        if (w.window == handle) return w;
    return std::nullopt;
}

int CopyDialogTest::PressOk(win::MouseButton button) {
    auto dialog = Dialog();
    if (!dialog) return -1;
    p->Click(dialog->ClientPoint(kOk.x, kOk.y), button);
    return ConfirmBoxes();
}

int CopyDialogTest::ConfirmBoxes() {
    int n = 0;
    // The limit of three ends the loop if a box does not close on Return.
    for (auto box = p->FindWindow("Error"); box && box->visible && n < 3; box = p->FindWindow("Error")) {
        ++n;
        p->Key(win::VK_RETURN);
    }
    return n;
}

std::vector<std::string> CopyDialogTest::SearchOrder(const std::string& pattern) {
    std::vector<std::string> names;
    p->Call([&] {
        TSearchRec r;
        if (FindFirst(pattern, faAnyFile, r) == 0) {
            do
                if (r.Name[0] != '.') names.push_back(r.Name);
            while (FindNext(r) == 0);
        }
    });
    return names;
}

std::vector<ShownBox> CopyDialogTest::Boxes() { return boxes_->Boxes(); }

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Outcome Split(const std::vector<std::string>& order, const std::string& failing) {
    Outcome o;
    // For A, B, C failing at B, before is A and after is C. A name that is not found puts the
    // whole order in before and leaves after empty.
    auto it = std::find(order.begin(), order.end(), failing);
    o.before.assign(order.begin(), it);
    if (it != order.end()) o.after.assign(it + 1, order.end());
    return o;
}

}  // namespace copytest
