// The drive and directory choosers over the platform's drive table.
#pragma once

#include <string>
#include <vector>

#include "StdCtrls.h"

namespace vcl {

class TDirectoryListBox;

// A drop-down list of the drives of the drive table with their volume labels ("c: [HOME]");
// choosing one sets Drive and makes DirList show that drive's current directory. A drive the
// list cannot show is not taken: the box keeps showing the list's drive.
class TDriveComboBox : public TWinControl {
public:
    explicit TDriveComboBox(TComponent* AOwner);
    ~TDriveComboBox() override;
    char Drive() const { return drive_; }
    void SetDrive(char d);  // upper or lower case; an absent drive is refused
    TDirectoryListBox* DirList() const { return dirList_; }
    void SetDirList(TDirectoryListBox* l);
    std::string Text() const;
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    const std::vector<char>& DriveLetters() const { return letters_; }
    void BuildList();  // from the drive table
    TNotifyEvent OnChange;
    void PaintWindow(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int& key, TShiftState shift) override;
    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoEnter() override { Invalidate(); }
    void DoExit() override;
    static std::string DriveText(char letter);  // "c: [LABEL]"

private:
    class DropDown;
    friend class DropDown;
    void Choose(char letter);  // the user's choice: like SetDrive, run under the error box
    void PaintEntry(TCanvas& c, const TRect& r, char letter, bool highlighted);
    std::unique_ptr<DropDown> dropDown_;
    char drive_ = 0;
    bool pressed_ = false;  // a left press began on the box (its release opens the list)
    TDirectoryListBox* dirList_ = nullptr;
    std::vector<char> letters_;
};

// The folder tree of the current drive down to the current directory, with its subfolders,
// drawn with folder glyphs; a double-click (or Enter) opens a folder. Directory has no trailing
// "\" except at a drive's root ("E:\").
class TDirectoryListBox : public TListBox {
public:
    explicit TDirectoryListBox(TComponent* AOwner);
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& dir);  // a missing folder is refused, nothing changes
    char Drive() const;
    // That drive's current directory, or its nearest parent that exists when it has gone.
    void SetDrive(char d);
    void Update() override;  // reads the folders again
    TNotifyEvent OnChange;
    void PaintWindow(TCanvas& canvas) override;
    void DblClick() override;
    void KeyDown(int& key, TShiftState shift) override;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void Loaded() override;
    int OpenedCount() const { return openedCount_; }  // entries from the root to the directory
    // The folder an entry stands for (a DOS path as Directory gives it).
    std::string PathOf(int index) const;
    void OpenItem(int index);  // what a double-click on the entry does

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) override;

private:
    void Build();
    std::string directory_;
    std::string builtFor_;  // the directory the entries were read for
    int openedCount_ = 0;
};

}  // namespace vcl
