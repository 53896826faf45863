// Form resources: text files, one per form, embedded in the module:
//
//   object Main: TMain
//     Left = 100
//     Caption = 'Gloomfall'
//     Font.Height = -11
//     BorderIcons = [biSystemMenu, biMinimize]
//     OnCreate = FormCreate
//     object LevelList: TListBox
//       Items.Strings = (
//         'ACTMAN.MAP'
//         'SCG13EA.MAP')
//     end
//   end
//
// Values: integers, 'strings' (UTF-8 in the file, converted to the module's code page; '' is a
// quote; #nnn a character code; pieces joined with +), identifiers, [sets], (lists). Pictures,
// glyphs, icons and cursors are files beside the resource, named as strings (Picture = 'a.bmp').
// Loading creates components in stored order, writes each property through the component's
// SetProperty in stored order, then binds fields and handlers by name through the form class's
// table, then calls Loaded on every component. Any unknown class, property, component or
// handler is an EResourceError naming the resource and line.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "Classes.h"

namespace vcl {

class TForm;
struct FormClassInfo;

struct PropValue {
    enum class Kind { Int, String, Ident, Set, List };
    Kind kind = Kind::Int;
    long long number = 0;
    std::string text;                // String (module code page) and Ident
    std::vector<std::string> items;  // Set: identifiers; List: strings
    int line = 0;

    bool IsIdent(std::string_view id) const;  // case-insensitive
};

// What a property setter may need while a form is read.
class LoadContext {
public:
    LoadContext(std::string resource, TForm& form) : resource_(std::move(resource)), form_(form) {}
    const std::string& Resource() const { return resource_; }
    TForm& Form() { return form_; }
    int Line() const { return line_; }
    void SetLine(int l) { line_ = l; }
    [[noreturn]] void Fail(const std::string& what) const;  // EResourceError "resource(line): what"
    // An event property's value: the handler bound to the form under that name, as a
    // std::function of the event's type; Fail when missing or of another signature.
    template <class Event>
    Event Handler(const PropValue& v);
    // A component of the form by name (for references such as DirList = DirectoryListBox1);
    // resolved after the whole form is read, so a later component may be named.
    void Reference(const PropValue& v, std::function<void(TComponent*)> assign);
    void ResolveReferences();
    std::any HandlerByName(const std::string& name) const;  // empty when unknown
    void SetClassInfo(const FormClassInfo* info) { info_ = info; }

private:
    std::string resource_;
    TForm& form_;
    const FormClassInfo* info_ = nullptr;
    int line_ = 0;
    std::vector<std::pair<PropValue, std::function<void(TComponent*)>>> refs_;
};

// The table a form class declares: its resource, its component fields and its handlers.
struct FieldBinding {
    std::string name;
    std::function<bool(TForm&, TComponent*)> bind;  // false: the component is of another class
};
struct HandlerBinding {
    std::string name;
    std::function<std::any(TForm&)> bind;  // the handler as a std::function bound to the form
};
struct FormClassInfo {
    std::string className;  // "TMain"
    std::string resource;   // "Mainu.dfm"
    std::vector<FieldBinding> fields;
    std::vector<HandlerBinding> handlers;
};

template <class F, class C>
FieldBinding Field(std::string name, C* F::*member) {
    return {std::move(name), [member](TForm& f, TComponent* c) {
                auto* typed = dynamic_cast<C*>(c);
                if (!typed) return false;
                static_cast<F&>(f).*member = typed;
                return true;
            }};
}

template <class F, class... A>
HandlerBinding Handler(std::string name, void (F::*method)(A...)) {
    return {std::move(name), [method](TForm& f) -> std::any {
                F* self = &static_cast<F&>(f);
                return std::function<void(A...)>([self, method](A... a) { (self->*method)(a...); });
            }};
}

template <class Event>
Event LoadContext::Handler(const PropValue& v) {
    if (v.kind != PropValue::Kind::Ident) Fail("an event needs a handler name");
    std::any h = HandlerByName(v.text);
    if (!h.has_value()) Fail("unknown handler " + v.text);
    if (auto* e = std::any_cast<Event>(&h)) return *e;
    Fail("handler " + v.text + " does not fit the event");
}

// Component classes that resources can name: a factory by class name.
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, ComponentFactory factory);
bool IsComponentClassRegistered(const std::string& className);
// The class library's own component classes; InitModule calls it (a static initialiser in a
// static library would be dropped by the linker).
void RegisterStandardComponentClasses();

// Reads info.resource into form (see the top of this file). Form classes call it through
// TForm::LoadForm from their constructor.
void LoadFormResource(TForm& form, const FormClassInfo& info);
// The same from a text held in memory (tests).
void LoadFormText(TForm& form, const FormClassInfo& info, std::string_view text, const std::string& resourceName);

}  // namespace vcl
