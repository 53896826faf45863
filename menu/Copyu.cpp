#include "Copyu.h"

#include <array>
#include <cstdint>

#include "Editions.h"
#include "Mainu.h"

using namespace vcl;

CopyuGlobals Copyu;

TCopyForm*& CopyForm = Copyu.CopyForm;
bool& CopyError = Copyu.CopyError;
ShortString& CopyTarget = Copyu.CopyTarget;

namespace {

constexpr std::uint16_t kBlockSize = 2048;

// The one message of every failure; it does not name the file.
void ShowCopyError() {
    CopyError = true;
    MessageDlg(editions::Text(editions::CopyErrorText), mtError, mbOK, 0);
}

// The share of the file copied so far, halves to the even neighbour. An empty file is complete
// as soon as it exists, so its meter reads full like that of every finished file.
std::int16_t PercentOf(std::int32_t copied, std::int32_t size) {
    if (size <= 0) return 100;
    const long p = Round(static_cast<long double>(copied) * 100.0L / static_cast<long double>(size));
    return static_cast<std::int16_t>(p > 32767 ? 32767 : p);
}

}  // namespace

const FormClassInfo& TCopyForm::ClassInfo() {
    static const FormClassInfo info{
        "TCopyForm",
        "Copyu.dfm",
        {
            Field("Panel1", &TCopyForm::Panel1),
            Field("DirectoryListBox1", &TCopyForm::DirectoryListBox1),
            Field("DriveComboBox1", &TCopyForm::DriveComboBox1),
            Field("Bevel1", &TCopyForm::Bevel1),
            Field("FileLabel", &TCopyForm::FileLabel),
            Field("CancelPan", &TCopyForm::CancelPan),
            Field("OkPan", &TCopyForm::OkPan),
            Field("Panel2", &TCopyForm::Panel2),
            Field("W95", &TCopyForm::W95),
        },
        {
            Handler("FormCreate", &TCopyForm::FormCreate),
            Handler("FormActivate", &TCopyForm::FormActivate),
            Handler("OkPanMouseDown", &TCopyForm::OkPanMouseDown),
            Handler("OkPanMouseUp", &TCopyForm::OkPanMouseUp),
            Handler("CancelPanMouseDown", &TCopyForm::CancelPanMouseDown),
            Handler("CancelPanMouseUp", &TCopyForm::CancelPanMouseUp),
        },
    };
    return info;
}

TCopyForm::TCopyForm(TComponent* AOwner) : TForm(AOwner) {
    // The layout names the meter's class.
    RegisterW95Meter();
    LoadForm(this);
}

void TCopyForm::FormCreate(TObject*) {
    OkPan->SetCaption(editions::Text(editions::OkCaption));
    CancelPan->SetCaption(editions::Text(editions::CancelCaption));
    SetCaption(editions::Text(editions::CopyFormCaption));
}

void TCopyForm::FormActivate(TObject*) {
    FileLabel->SetCaption("");
    W95->SetPercent(0);
    // Program-wide and never set back: the level's files lie on a read-only CD.
    SetFileMode(0);
}

void TCopyForm::OkPanMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PlayClickSound();
    OkPan->SetBevelOuter(bvLowered);
}

void TCopyForm::CancelPanMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PlayClickSound();
    CancelPan->SetBevelOuter(bvLowered);
}

void TCopyForm::CancelPanMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    CancelPan->SetBevelOuter(bvRaised);
    Close();
}

void TCopyForm::OkPanMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    OkPan->SetBevelOuter(bvRaised);
    // Without a chosen game there is no level to name: nothing is copied.
    if (CurrentGame < 1 || CurrentGame > 5) {
        Close();
        return;
    }
    const bool ownFolder = CurrentGame == 1;
    // A name that would be cut would copy the wrong files or write under a wrong name.
    const ShortString levelPath = LevelDir + LevelName;
    const std::string_view patternTail = ownFolder ? "\\*.*" : ".*";
    if (!ShortString::Fits(LevelDir.Length(), LevelName.Length()) ||
        !ShortString::Fits(levelPath.Length(), patternTail.size())) {
        ShowCopyError();
        Close();
        return;
    }
    const ShortString pattern = levelPath + patternTail;
    const ShortString sourceDir = ownFolder ? levelPath + "\\" : LevelDir;
    const ShortString chosenDir = StripTrailingBackslash(DirectoryListBox1->Directory());
    const bool targetDirFits = ShortString::Fits(chosenDir.Length(), 1);
    const ShortString targetDir = chosenDir + "\\";

    TSearchRec entry;
    if (FindFirst(pattern.str(), faAnyFile, entry) == 0) {
        do {
            // The folder's own entries "." and "..".
            if (!entry.Name.empty() && entry.Name[0] == '.') continue;
            if (!ShortString::Fits(sourceDir.Length(), entry.Name.size()) ||
                !targetDirFits || !ShortString::Fits(targetDir.Length(), entry.Name.size())) {
                ShowCopyError();
                break;
            }
            CopyTarget = targetDir + std::string_view(entry.Name);
            CopyOneFile(sourceDir + std::string_view(entry.Name), CopyTarget);
            if (CopyError) break;
        } while (FindNext(entry) == 0);
        FindClose(entry);
    }
    Close();
}

void TCopyForm::CopyFailed(TUntypedFile& from, TUntypedFile& to) {
    if (IsOpen(from)) CloseFile(from);
    if (IsOpen(to)) CloseFile(to);
    ShowCopyError();
}

void TCopyForm::CopyOneFile(const ShortString& Source, const ShortString& Target) {
    std::int32_t copied = 0;
    W95->SetPercent(0);
    CopyError = false;

    TUntypedFile from, to;
    AssignFile(from, Source.str());
    if (Reset(from) != 0) return CopyFailed(from, to);
    std::int32_t size = 0;
    if (FileSize(from, size) != 0) return CopyFailed(from, to);
    // The target is touched only once the source is open and sized.
    AssignFile(to, Target.str());
    if (Rewrite(to) != 0) return CopyFailed(from, to);

    FileLabel->SetCaption(ExtractFileName(Source.str()));
    // The copy never returns to the message loop, so the label is painted now.
    FileLabel->Repaint();

    std::array<std::uint8_t, kBlockSize> buffer;
    for (;;) {
        std::uint16_t numRead = 0, numWritten = 0;
        if (BlockRead(from, buffer.data(), kBlockSize, numRead) != 0) return CopyFailed(from, to);
        if (numRead > 0 && BlockWrite(to, buffer.data(), numRead, numWritten) != 0) return CopyFailed(from, to);
        // A write that takes less than the block is a full disk: the file would be cut short.
        if (numWritten < numRead) return CopyFailed(from, to);
        copied += numRead;
        W95->SetPercent(PercentOf(copied, size));
        if (numRead == 0) break;
    }
    CloseFile(from);
    // A source that changed its length while it was read, or a target whose last bytes the disk
    // refused at the close, leaves a copy that is not the file: the partial target stays.
    const bool closed = CloseFile(to) == 0;
    if (copied != size || !closed) ShowCopyError();
}

ShortString TCopyForm::StripTrailingBackslash(const ShortString& S) {
    if (!S.Empty() && S[S.Length() - 1] == '\\') return ShortString(S.str().substr(0, S.Length() - 1));
    return S;
}
