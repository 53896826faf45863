// Reading stored property values in the controls' SetProperty. Inside the class library only.
#pragma once

#include <strings.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "FormLoader.h"

namespace vcl::prop {

inline bool Same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

inline bool Bool(const PropValue& v, LoadContext& ctx) {
    if (v.kind == PropValue::Kind::Ident) {
        if (Same(v.text, "True")) return true;
        if (Same(v.text, "False")) return false;
    }
    ctx.Fail("True or False expected");
}

inline long long Int(const PropValue& v, LoadContext& ctx) {
    if (v.kind != PropValue::Kind::Int) ctx.Fail("a number expected");
    return v.number;
}

inline const std::string& String(const PropValue& v, LoadContext& ctx) {
    if (v.kind != PropValue::Kind::String) ctx.Fail("a string expected");
    return v.text;
}

// An identifier from a fixed table of names (case-insensitive).
template <class E>
E Enum(const PropValue& v, LoadContext& ctx, std::initializer_list<std::pair<const char*, E>> names) {
    if (v.kind == PropValue::Kind::Ident)
        for (const auto& [name, value] : names)
            if (Same(v.text, name)) return value;
    ctx.Fail("unknown value " + v.text);
}

// A set of identifiers from a fixed table of flags: Style = [fsBold, fsItalic]. "what" names the
// set in the error ("font styles").
template <class F>
F Flags(const PropValue& v, LoadContext& ctx, const std::string& what,
        std::initializer_list<std::pair<const char*, F>> names) {
    if (v.kind != PropValue::Kind::Set) ctx.Fail("a set of " + what + " expected");
    F flags = 0;
    for (const auto& item : v.items) {
        PropValue one;
        one.kind = PropValue::Kind::Ident;
        one.text = item;
        flags |= Enum<F>(one, ctx, names);
    }
    return flags;
}

// The lines of a list value: Items.Strings = ('a' 'b').
inline const std::vector<std::string>& Lines(const PropValue& v, LoadContext& ctx) {
    if (v.kind != PropValue::Kind::List) ctx.Fail("a list of strings expected");
    return v.items;
}

}  // namespace vcl::prop
