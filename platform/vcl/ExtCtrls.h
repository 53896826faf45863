// Pictures, paint boxes, panels, bevels and timers.
#pragma once

#include "Controls.h"
#include "Forms.h"
#include "WinSys.h"

namespace vcl {

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    TPicture* Picture() { return &picture_; }
    // Drawing on an image's canvas draws on its picture, and the image shows the change.
    TCanvas* Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    void Paint() override;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void PictureChanged();

private:
    TPicture picture_;
    bool stretch_ = false, autoSize_ = false, center_ = false, transparent_ = false;
};

class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    void Paint() override;  // OnPaint, or nothing
    TNotifyEvent OnPaint;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A windowed container with bevels and a centred caption.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void SetCaption(const std::string& c) override;
    // A single border is a one-pixel black line outside the client area.
    TPoint ClientOffset() const override;
    // Children sit in the whole client area; aligned children keep clear of the bevels.
    void AdjustClientRect(TRect& r) const override;
    void PaintWindow(TCanvas& canvas) override;  // the border, then Paint in the client area
    void Paint() override;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;

private:
    TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
    int bevelWidth_ = 1, borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    TAlignment alignment_ = taCenter;
};

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);
    void Paint() override;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// Fires OnTimer every Interval ms while enabled and loaded; enabling an enabled timer changes
// nothing (the count is not restarted).
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    TNotifyEvent OnTimer;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void Loaded() override;
    void Fire();  // the application calls it on the timer's message
    win::TimerId Id() const { return id_; }

private:
    void Update();
    bool enabled_ = true;
    unsigned interval_ = 1000;
    win::TimerId id_ = 0;
};

}  // namespace vcl
