// The copy dialog: the user picks a drive and a directory, and OK copies every file of the level
// chosen in the main window into it, one file after another, with the file's name and a segment
// meter showing each file's progress.
#pragma once

#include "Vcl.h"
#include "W95Meter.h"

class TCopyForm : public vcl::TForm {
public:
    explicit TCopyForm(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TPanel* Panel1 = nullptr;
    vcl::TDirectoryListBox* DirectoryListBox1 = nullptr;
    vcl::TDriveComboBox* DriveComboBox1 = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TLabel* FileLabel = nullptr;
    vcl::TPanel* CancelPan = nullptr;
    vcl::TPanel* OkPan = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    TW95Meter* W95 = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void OkPanMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    // The copy driver: every file of the level into the chosen directory, then the dialog closes.
    void OkPanMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void CancelPanMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void CancelPanMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);

    // Copies one file in 2048-byte blocks and leaves the outcome in CopyError; a failure has
    // been shown to the user when it returns.
    void CopyOneFile(const vcl::ShortString& Source, const vcl::ShortString& Target);
    // The string without one trailing "\".
    vcl::ShortString StripTrailingBackslash(const vcl::ShortString& S);

private:
    // Ends a file's copy as failed: the open files closed, CopyError set, the error box shown.
    void CopyFailed(vcl::TUntypedFile& from, vcl::TUntypedFile& to);
};

// The unit's globals with the values they have when the program is loaded, in one object so that
// each run of the program block can start from them again.
struct CopyuGlobals {
    TCopyForm* CopyForm = nullptr;
    // Set when the last file's copy failed; the copy driver stops on it.
    bool CopyError = false;
    // The target path of the file being copied, or of the last one copied.
    vcl::ShortString CopyTarget;
};
extern CopyuGlobals Copyu;

extern TCopyForm*& CopyForm;
extern bool& CopyError;
extern vcl::ShortString& CopyTarget;
