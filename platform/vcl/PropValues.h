// Published properties: how a component declares the properties that a form resource may store,
// and the readers that turn a stored value into a property's type. A component lists its own
// properties in a table of {name, reader, setter} and hands every other name to its base:
//
//   bool TW95Meter::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
//       static const PropertyTable<TW95Meter> published{
//           {"SegmentWidth", prop::Int, &TW95Meter::SetSegmentWidth},
//           {"SegmentColor", prop::Color, &TW95Meter::SetSegmentColor},
//       };
//       return published.Write(*this, name, v, ctx) || TGraphicControl::SetProperty(name, v, ctx);
//   }
//
// The loader calls SetProperty for each stored value in stored order; a reader that meets a value
// of the wrong kind, or a setter that raises, becomes an error naming the resource and line.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "FormLoader.h"
#include "Graphics.h"
#include "SysUtils.h"

namespace vcl {

namespace prop {

// ---- Value readers: (const PropValue&, LoadContext&) -> the property's type -----------------

inline bool Bool(const PropValue& v, LoadContext& ctx) {
    if (v.kind == PropValue::Kind::Ident) {
        if (SameText(v.text, "True")) return true;
        if (SameText(v.text, "False")) return false;
    }
    ctx.Fail("True or False expected");
}

// Any integer; a table entry converts it to its setter's parameter type.
inline long long Int(const PropValue& v, LoadContext& ctx) {
    if (v.kind != PropValue::Kind::Int) ctx.Fail("a number expected");
    return v.number;
}

inline const std::string& String(const PropValue& v, LoadContext& ctx) {
    if (v.kind != PropValue::Kind::String) ctx.Fail("a string expected");
    return v.text;
}

// A colour value (clRed = $000000FF) or a colour's name (clRed, clBtnFace).
inline TColor Color(const PropValue& v, LoadContext& ctx) {
    if (v.kind == PropValue::Kind::Int) return static_cast<TColor>(v.number);
    TColor c = 0;
    if (v.kind == PropValue::Kind::Ident && IdentToColor(v.text, c)) return c;
    ctx.Fail("unknown colour " + v.text);
}

// The lines of a list value: Items.Strings = ('a' 'b').
inline const std::vector<std::string>& Lines(const PropValue& v, LoadContext& ctx) {
    if (v.kind != PropValue::Kind::List) ctx.Fail("a list of strings expected");
    return v.items;
}

// An identifier from a fixed table of names (case-insensitive): Align = alClient.
template <class E>
class EnumNames {
public:
    EnumNames(std::initializer_list<std::pair<const char*, E>> names) : names_(names) {}
    E operator()(const PropValue& v, LoadContext& ctx) const {
        if (v.kind == PropValue::Kind::Ident)
            for (const auto& [name, value] : names_)
                if (SameText(v.text, name)) return value;
        ctx.Fail("unknown value " + v.text);
    }

private:
    std::vector<std::pair<const char*, E>> names_;
};

// A set of identifiers from a fixed table of flags: Style = [fsBold, fsItalic]. "what" names the
// set in the error ("font styles").
template <class F>
class FlagNames {
public:
    FlagNames(std::string what, std::initializer_list<std::pair<const char*, F>> names)
        : what_(std::move(what)), names_(names) {}
    F operator()(const PropValue& v, LoadContext& ctx) const {
        if (v.kind != PropValue::Kind::Set) ctx.Fail("a set of " + what_ + " expected");
        F flags = 0;
        for (const auto& item : v.items) {
            PropValue one;
            one.kind = PropValue::Kind::Ident;
            one.text = item;
            flags |= names_(one, ctx);
        }
        return flags;
    }

private:
    std::string what_;
    EnumNames<F> names_;
};

}  // namespace prop

// ---- Tables of published properties ----------------------------------------------------------

// One published property of a component of class C.
template <class C>
class Property {
public:
    using Writer = std::function<void(C&, const PropValue&, LoadContext&)>;

    // The value read by reader, passed to a setter of C or of one of its bases: {"Left",
    // prop::Int, &TControl::SetLeft}. The value is converted to the setter's parameter type.
    template <class Reader, class B, class R, class T>
        requires std::is_base_of_v<B, C>
    Property(const char* name, Reader reader, R (B::*setter)(T))
        : name_(name), write_([reader, setter](C& c, const PropValue& v, LoadContext& ctx) {
              (c.*setter)(static_cast<T>(reader(v, ctx)));
          }) {}

    // The value read by reader, passed to any setter that takes the component and the value:
    // {"Font.Name", prop::String, [](TControl& c, const std::string& s) { c.Font()->SetName(s); }}.
    template <class Reader, class Setter>
        requires(!std::is_member_function_pointer_v<Setter>)
    Property(const char* name, Reader reader, Setter setter)
        : name_(name), write_([reader, setter](C& c, const PropValue& v, LoadContext& ctx) {
              setter(c, reader(v, ctx));
          }) {}

    // An event: the form's handler of the stored name, of the event's type: {"OnClick",
    // &TControl::OnClick}.
    template <class B, class Event>
        requires std::is_base_of_v<B, C>
    Property(const char* name, Event B::*event)
        : name_(name), write_([event](C& c, const PropValue& v, LoadContext& ctx) {
              c.*event = ctx.template Handler<Event>(v);
          }) {}

    // A property that needs the whole loading context (references to other components).
    Property(const char* name, Writer write) : name_(name), write_(std::move(write)) {}

    std::string_view Name() const { return name_; }
    void Write(C& c, const PropValue& v, LoadContext& ctx) const { write_(c, v, ctx); }

private:
    std::string_view name_;
    Writer write_;
};

// The published properties that a class declares itself, in the order it lists them.
template <class C>
class PropertyTable {
public:
    PropertyTable(std::initializer_list<Property<C>> properties) : properties_(properties) {}

    // Writes the stored value if name (case-insensitive) is one of the table's; false otherwise,
    // so that the caller can hand the name to its base class.
    bool Write(C& c, std::string_view name, const PropValue& v, LoadContext& ctx) const {
        for (const auto& p : properties_) {
            if (!SameText(p.Name(), name)) continue;
            p.Write(c, v, ctx);
            return true;
        }
        return false;
    }

private:
    std::vector<Property<C>> properties_;
};

}  // namespace vcl
