// Message boxes: small forms built in code, with an icon drawn by code, the text and buttons.
#include "Dialogs.h"

#include <algorithm>
#include <cmath>

#include "Draw3D.h"
#include "StdCtrls.h"

namespace vcl {

namespace {

// At most one observer at a time; while it is empty, MessageBox skips the call.
BoxObserver g_observer;

constexpr int kMargin = 12, kIconSize = 32, kIconGap = 12, kButtonWidth = 75, kButtonHeight = 23,
              kButtonGap = 6;

struct ButtonKind {
    TMsgDlgBtn flag;
    const char* caption;
    TModalResult result;
};
// The order here is the order of the buttons from left to right, and the first one chosen becomes
// the default. TMessageForm falls back on the entry at index 2, so OK must keep that place.
constexpr ButtonKind kButtons[] = {
    {mbYes, "&Yes", mrYes},       {mbNo, "&No", mrNo},          {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel}, {mbAbort, "&Abort", mrAbort}, {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
};

// Fills the pixels of a circle of the given diameter at (x, y), row by row.
void Disc(TCanvas& c, int x, int y, int d, TColor color) {
    c.Brush()->SetColor(color);
    const double r = d / 2.0;
    for (int row = 0; row < d; ++row) {
        const double dy = row + 0.5 - r;
        // Half the chord at the middle of the row. For d = 32 the top row has dy = -15.5, the root
        // of 256 - 240.25 is about 3.97, and the row is 8 pixels wide; row 15 gives 16 and spans
        // the full 32.
        const int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
        const int cx = x + d / 2;
        c.FillRect({cx - half, y + row, cx + half, y + row + 1});
    }
}

// Draws nothing for other types. The canvas is left with a changed brush, pen colour and, for the
// lettered icons, font, so a caller must set its own before drawing on.
void DrawIcon(TCanvas& c, TMsgDlgType type, int x, int y) {
    switch (type) {
        case mtError: {
            // Stop: a red disc with a dark rim and a white cross.
            Disc(c, x, y, kIconSize, clMaroon);
            // The second disc is 2 pixels smaller and shifted by 1, which leaves the first showing
            // as a rim.
            Disc(c, x + 1, y + 1, kIconSize - 2, clRed);
            c.Pen()->SetColor(clWhite);
            c.Pen()->SetWidth(3);
            c.MoveTo(x + 10, y + 10);
            c.LineTo(x + 22, y + 22);
            c.MoveTo(x + 21, y + 10);
            c.LineTo(x + 9, y + 22);
            c.Pen()->SetWidth(1);
            break;
        }
        case mtWarning:
        case mtInformation:
        case mtConfirmation: {
            const bool warning = type == mtWarning;
            Disc(c, x, y, kIconSize, clBlack);
            Disc(c, x + 1, y + 1, kIconSize - 2, warning ? clYellow : clWhite);
            TFont* f = c.Font();
            f->SetName("MS Sans Serif");
            f->SetHeight(-24);
            f->SetStyle(fsBold);
            f->SetColor(warning ? clBlack : clBlue);
            const std::string mark = type == mtWarning ? "!" : type == mtInformation ? "i" : "?";
            // With a solid brush the text would fill its background and cut a box out of the disc.
            c.Brush()->SetStyle(bsClear);
            c.TextOut(x + (kIconSize - c.TextWidth(mark)) / 2, y + (kIconSize - c.TextHeight(mark)) / 2, mark);
            break;
        }
        default: break;
    }
}

// Null means the type has no caption of its own, and MessageDlg then uses the application's title.
const char* CaptionOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        default: return nullptr;
    }
}

class TMessageForm : public TForm {
public:
    // Measures the text first and derives everything else from it: the client size from text, icon
    // and button row, then the places of the buttons.
    TMessageForm(const std::string& text, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons)
        : TForm(nullptr), type_(type) {
        SetBorderStyle(bsDialog);
        SetBorderIcons(biSystemMenu);
        SetPosition(poScreenCenter);
        SetCaption(caption);
        TCanvas measure;
        // Must be the font PaintWindow draws with, or the lines would be wrapped and spaced for
        // other widths.
        measure.Font()->Assign(font_);
        // Half the screen, but at least 200: a screen 1024 wide wraps at 512.
        const int maxWidth = std::max(200, win::ScreenSize().width / 2);
        lines_ = draw::WrapLines(measure, text, maxWidth);
        const int lineHeight = measure.TextHeight("Xg");
        int textWidth = 0;
        for (const auto& l : lines_) textWidth = std::max(textWidth, measure.TextWidth(l));
        const int textHeight = static_cast<int>(lines_.size()) * lineHeight;
        const bool icon = type != mtCustom;
        textLeft_ = kMargin + (icon ? kIconSize + kIconGap : 0);
        textTop_ = kMargin + (icon && textHeight < kIconSize ? (kIconSize - textHeight) / 2 : 0);
        lineHeight_ = lineHeight;

        std::vector<const ButtonKind*> kinds;
        for (const auto& b : kButtons)
            if (buttons & b.flag) kinds.push_back(&b);
        // A box without buttons could not be answered by one, so OK is put in.
        if (kinds.empty()) kinds.push_back(&kButtons[2]);
        // The last button has no gap after it: two buttons take 2 * 81 - 6 = 156.
        const int rowWidth = static_cast<int>(kinds.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
        const int clientWidth = std::max(textLeft_ + textWidth + kMargin, rowWidth + 2 * kMargin);
        // Below the lower of text and icon. With the 13 high line above, the text ends at 34 and
        // the icon at 44, so the buttons start at 56 and the client height is 56 + 23 + 12 = 91.
        const int buttonTop = std::max(textTop_ + textHeight, icon ? kMargin + kIconSize : 0) + kMargin;
        SetClientWidth(clientWidth);
        SetClientHeight(buttonTop + kButtonHeight + kMargin);

        int x = (clientWidth - rowWidth) / 2;
        for (const ButtonKind* k : kinds) {
            auto* b = new TButton(this);
            b->SetParent(this);
            b->SetCaption(k->caption);
            b->SetModalResult(k->result);
            b->SetBounds(x, buttonTop, kButtonWidth, kButtonHeight);
            x += kButtonWidth + kButtonGap;
            // True for the first button only, which so becomes both the default and the active
            // control.
            if (!ActiveControl()) {
                b->SetDefault(true);
                SetActiveControl(b);
            }
            // Escape answers with Cancel, or with the only button there is.
            if (k->result == mrCancel || kinds.size() == 1) b->SetCancel(true);
        }
    }

protected:
    void PaintWindow(TCanvas& canvas) override {
        TForm::PaintWindow(canvas);
        DrawIcon(canvas, type_, kMargin, kMargin);
        // DrawIcon may have left its large bold font on the canvas, so the form's font is put back
        // before the text is drawn.
        canvas.Font()->Assign(font_);
        canvas.Brush()->SetStyle(bsClear);
        int y = textTop_;
        for (const auto& l : lines_) {
            canvas.TextOut(textLeft_, y, l);
            y += lineHeight_;
        }
    }

private:
    TMsgDlgType type_;
    std::vector<std::string> lines_;
    int textLeft_ = 0, textTop_ = 0, lineHeight_ = 13;
};

}  // namespace

// Without an Application no box appears and the answer is mrCancel, with the observer not told.
// Otherwise the observer is called before ShowModal, which holds this function up until the box is
// answered.
int MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons) {
    if (!Application) return mrCancel;
    TMessageForm box(text, caption, type, buttons);
    if (g_observer) g_observer({caption, text, type});
    return box.ShowModal();
}

// The caption comes from the type, else from the application's title, else it is empty.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    (void)helpCtx;
    const char* caption = CaptionOf(type);
    return MessageBox(msg, caption ? caption : Application ? Application->Title() : "", type, buttons);
}

// Replaces the observer set before; an empty one switches the reports off.
void SetBoxObserver(BoxObserver o) { g_observer = std::move(o); }

}  // namespace vcl
