// Objects, components and string lists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Gfx.h"
#include "SysUtils.h"

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

class TPersistent : public TObject {};

using TRect = gfx::Rect;
using TPoint = gfx::Point;
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TPoint Point(int x, int y) { return {x, y}; }

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

struct PropValue;
class LoadContext;

// A component owns the components created with it as owner and frees them when it is freed,
// last created first.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }
    long Tag() const { return tag_; }
    void SetTag(long tag) { tag_ = tag; }
    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_[static_cast<std::size_t>(i)]; }
    TComponent* FindComponent(std::string_view name) const;

    // Form resources write stored properties through this, in stored order; a class writes its
    // own names through its table of published properties (PropValues.h) and passes the rest to
    // its base. Returns false for an unknown property.
    virtual bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx);
    // Called once the whole form has been read and bound (timers start, pictures size).
    virtual void Loaded() {}
    bool Loading() const { return loading_; }
    void SetLoading(bool v) { loading_ = v; }

protected:
    // Frees the owned components, last created first. Classes whose parts the owned components
    // still use (a form and its controls) call it first thing in their destructor.
    void DestroyComponents();

private:
    void Insert(TComponent* c) { components_.push_back(c); }
    void Remove(TComponent* c);
    std::string name_;
    long tag_ = 0;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};

// The Tag of the component that sent an event, by which one handler tells its senders apart;
// 0 for a sender that is not a component.
int TagOf(TObject* Sender);

// A list of 8-bit strings.
class TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    virtual std::string Get(int i) const = 0;
    virtual void Put(int i, const std::string& s) = 0;
    virtual void Insert(int i, const std::string& s) = 0;
    virtual void Delete(int i) = 0;
    virtual void Clear() = 0;
    virtual int Add(const std::string& s);
    std::string operator[](int i) const { return Get(i); }
    int IndexOf(const std::string& s) const;
    // The lines of an 8-bit text file: a line ends at CR LF, a lone CR or a lone LF; a line end
    // after the last line adds no empty line. A list of short strings also ends the text at
    // Ctrl+Z and keeps at most 255 characters a line (the rest is dropped); a memo's lines keep
    // the text whole. A file that cannot be opened raises EFOpenError ("Cannot open file %s");
    // the list is then unchanged.
    void LoadFromFile(std::string_view dosPath);
    virtual void SetTextFromLines(const std::vector<std::string>& lines);  // replaces all
    std::string Text() const;  // lines joined with CR LF, each followed by one
    void SetText(std::string_view text);
    void Assign(const TStrings& other);
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

protected:
    virtual void Changed() {}
    // True for lines that are not short strings (a memo's): no cut, and Ctrl+Z is a character.
    virtual bool KeepsWholeLines() const { return false; }
    int updating_ = 0;
};

class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int i) const override;
    void Put(int i, const std::string& s) override;
    void Insert(int i, const std::string& s) override;
    void Delete(int i) override;
    void Clear() override;
    void SetTextFromLines(const std::vector<std::string>& lines) override;
    TNotifyEvent OnChange;

protected:
    void Changed() override;
    std::vector<std::string> items_;
};

// Splits 8-bit text into lines by the rules LoadFromFile applies to short strings (tests).
std::vector<std::string> SplitTextLines(std::string_view bytes, std::size_t maxLineLength = 255);

}  // namespace vcl
