// Form resources: the text format, the registry of component classes and the loading of a form.
#include "FormLoader.h"

#include <cctype>
#include <map>

#include "Dos.h"
#include "Forms.h"
#include "Resources.h"

namespace vcl {

namespace {

// Turns the text of a form resource into live components on a form. LoadFormText first lets
// Parser, fed token by token by Lexer, read the whole text into a tree of ObjectNodes, so a syntax
// error is thrown before the form is touched. Builder then walks the tree, creates components
// through the registry, applies their properties, and afterwards resolves references, binds fields
// and calls Loaded. LoadContext carries the current line through the building, so it must be set
// before each step that can fail. Classes must be registered before a form that uses them is
// loaded.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

// The map is built on the first call, so registrations made during static initialization work in
// whatever order the source files are initialized. Names that differ only in case share one entry.
std::map<std::string, ComponentFactory, NoCase>& Registry() {
    static std::map<std::string, ComponentFactory, NoCase> registry;
    return registry;
}

// ---- Reading the text -----------------------------------------------------------------------

struct Token {
    enum Kind { End, Ident, Int, String, Symbol } kind = End;
    std::string text;  // Ident, String (code page), Symbol
    long long number = 0;
    int line = 0;
};

// Keeps a view of the text and a reference to the resource name, so both must outlive it. At the
// end of the text each further Next gives an End token again.
class Lexer {
public:
    Lexer(std::string_view text, const std::string& resource) : s_(text), resource_(resource) {}

    Token Next() {
        SkipBlanks();
        Token t;
        // Taken after the blanks are skipped, so it is the line of the token itself and not of the
        // one before.
        t.line = line_;
        if (i_ >= s_.size()) return t;
        const char c = s_[i_];
        // The cast matters for bytes above 127: a negative char passed to the cctype functions is
        // undefined behaviour.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Token::Ident;
            // Dots belong to the word once it has begun, so a name such as Font.Color is one
            // token.
            while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.'))
                t.text += s_[i_++];
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' ||
                   (c == '-' && i_ + 1 < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_ + 1])) || s_[i_ + 1] == '$'))) {
            // A minus counts only directly before a digit or $; elsewhere it falls through to the
            // symbol branch and is refused there.
            t.kind = Token::Int;
            bool negative = false;
            if (c == '-') negative = true, ++i_;
            const bool hex = i_ < s_.size() && s_[i_] == '$';
            if (hex) ++i_;
            std::size_t digits = 0;
            while (i_ < s_.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s_[i_])) : std::isdigit(static_cast<unsigned char>(s_[i_])))) {
                const char d = s_[i_++];
                // For $1F the digits give 1 and then 'f' - 'a' + 10 = 15, so the number becomes 1
                // * 16 + 15 = 31.
                const int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : std::tolower(d) - 'a' + 10;
                t.number = t.number * (hex ? 16 : 10) + v;
                ++digits;
            }
            // Only a $ without hex digits gets here, since a decimal number has its first digit
            // checked above.
            if (digits == 0) Fail(line_, "a number expected");
            if (negative) t.number = -t.number;
        } else if (c == '\'' || c == '#') {
            // For example, 'a'#13#10'b' gives four bytes: a, CR, LF and b.
            t.kind = Token::String;
            // Quoted pieces and #codes written side by side make one string.
            while (i_ < s_.size() && (s_[i_] == '\'' || s_[i_] == '#')) {
                if (s_[i_] == '#') {
                    ++i_;
                    int code = 0, digits = 0;
                    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
                        code = code * 10 + (s_[i_++] - '0');
                        ++digits;
                    }
                    if (digits == 0 || code > 255) Fail(line_, "a character code from #0 to #255 expected");
                    t.text += static_cast<char>(code);  // a code is a byte of the code page already
                } else {
                    ++i_;
                    std::string piece;
                    for (;;) {
                        // A line end is never consumed inside a string, so SkipBlanks, the only
                        // place that counts lines, meets every one of them.
                        if (i_ >= s_.size() || s_[i_] == '\n') Fail(t.line, "unterminated string");
                        if (s_[i_] == '\'') {
                            // A doubled quote stands for one quote: 'It''s' reads as It's.
                            if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                                piece += '\'';
                                i_ += 2;
                                continue;
                            }
                            ++i_;
                            break;
                        }
                        piece += s_[i_++];
                    }
                    // Converted as a whole piece, because a UTF-8 character may take several bytes
                    // that mean nothing one by one.
                    t.text += gfx::Utf8ToAnsi(piece, dos::AnsiCodePage());
                }
            }
        } else {
            t.kind = Token::Symbol;
            t.text = std::string(1, c);
            ++i_;
            if (std::string_view("=:[](),+").find(c) == std::string_view::npos)
                Fail(t.line, std::string("unexpected character '") + c + "'");
        }
        return t;
    }

    // Being noreturn, it lets Parser::Value end in a failure without a return statement.
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw EResourceError(resource_ + "(" + std::to_string(line) + "): " + what);
    }

private:
    void SkipBlanks() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') ++line_;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            ++i_;
        }
    }
    std::string_view s_;
    const std::string& resource_;
    std::size_t i_ = 0;
    int line_ = 1;
};

struct PropNode {
    std::string name;
    PropValue value;
};

// Properties and children are kept apart, so their relative order in the text is lost: Builder
// applies the properties of an object before it builds its children.
struct ObjectNode {
    std::string name, className;
    int line = 0;
    std::vector<PropNode> props;
    std::vector<ObjectNode> children;
};

// Recursive descent with one token of lookahead: tok_ is the next token not yet used, and the
// constructor reads the first one. Each parsing method leaves tok_ just behind what it has read.
class Parser {
public:
    Parser(std::string_view text, const std::string& resource) : lex_(text, resource) { Advance(); }

    ObjectNode Root() {
        ObjectNode root = Object();
        if (tok_.kind != Token::End) lex_.Fail(tok_.line, "text after the last end");
        return root;
    }

private:
    void Advance() { tok_ = lex_.Next(); }
    bool IsSymbol(char c) const { return tok_.kind == Token::Symbol && tok_.text[0] == c; }
    // The lexer knows no keywords; object and end are plain identifiers recognised here in any
    // case. Inside an object they are tested before property names, so no property can bear these
    // names.
    bool IsWord(const char* w) const { return tok_.kind == Token::Ident && SameText(tok_.text, w); }
    void Expect(char c) {
        if (!IsSymbol(c)) lex_.Fail(tok_.line, std::string("'") + c + "' expected");
        Advance();
    }
    std::string Identifier(const char* what) {
        if (tok_.kind != Token::Ident) lex_.Fail(tok_.line, std::string(what) + " expected");
        std::string s = tok_.text;
        Advance();
        return s;
    }

    // Reads "object Name: Class", then properties and nested objects in any mixture up to the
    // matching end. Nested objects recurse, so each end closes the innermost open object.
    ObjectNode Object() {
        ObjectNode node;
        node.line = tok_.line;
        if (!IsWord("object")) lex_.Fail(tok_.line, "'object' expected");
        Advance();
        node.name = Identifier("a component name");
        Expect(':');
        node.className = Identifier("a class name");
        for (;;) {
            // Names the object left open, where Identifier would only report a missing property
            // name.
            if (tok_.kind == Token::End) lex_.Fail(tok_.line, "'end' expected for " + node.name);
            if (IsWord("end")) {
                Advance();
                return node;
            }
            if (IsWord("object")) {
                node.children.push_back(Object());
                continue;
            }
            PropNode p;
            p.value.line = tok_.line;
            p.name = Identifier("a property name");
            Expect('=');
            p.value = Value();
            node.props.push_back(std::move(p));
        }
    }

    // A string and the pieces joined to it with +.
    std::string StringExpr() {
        // The caller has checked that tok_ is a string. The + joins pieces that blanks or line
        // ends separate: 'ab' + 'cd' gives abcd.
        std::string s = tok_.text;
        Advance();
        while (IsSymbol('+')) {
            Advance();
            if (tok_.kind != Token::String) lex_.Fail(tok_.line, "a string expected after +");
            s += tok_.text;
            Advance();
        }
        return s;
    }

    PropValue Value() {
        PropValue v;
        v.line = tok_.line;
        switch (tok_.kind) {
            case Token::Int:
                v.kind = PropValue::Kind::Int;
                v.number = tok_.number;
                Advance();
                return v;
            case Token::String:
                v.kind = PropValue::Kind::String;
                v.text = StringExpr();
                return v;
            case Token::Ident:
                v.kind = PropValue::Kind::Ident;
                v.text = tok_.text;
                Advance();
                return v;
            default: break;
        }
        if (IsSymbol('[')) {
            v.kind = PropValue::Kind::Set;
            Advance();
            // An empty set [] gives no items.
            while (!IsSymbol(']')) {
                v.items.push_back(Identifier("an identifier in the set"));
                if (IsSymbol(',')) Advance();
                else if (!IsSymbol(']')) lex_.Fail(tok_.line, "',' or ']' expected");
            }
            Advance();
            return v;
        }
        if (IsSymbol('(')) {
            v.kind = PropValue::Kind::List;
            Advance();
            // Items follow each other without commas. Numbers are stored as decimal text, so $1F
            // in a list becomes the string 31.
            while (!IsSymbol(')')) {
                if (tok_.kind == Token::String) {
                    v.items.push_back(StringExpr());
                } else if (tok_.kind == Token::Int) {
                    v.items.push_back(std::to_string(tok_.number));
                    Advance();
                } else {
                    lex_.Fail(tok_.line, "a string or ')' expected");
                }
            }
            Advance();
            return v;
        }
        lex_.Fail(tok_.line, "a value expected");
    }

    Lexer lex_;
    Token tok_;
};

// ---- Building the form ----------------------------------------------------------------------

class Builder {
public:
    Builder(TForm& form, const FormClassInfo& info, LoadContext& ctx) : form_(form), info_(info), ctx_(ctx) {}

    // The order matters: components and properties first, then references, fields and the end of
    // loading, and Loaded last. The class check comes before the form is changed.
    void Run(const ObjectNode& root) {
        ctx_.SetLine(root.line);
        if (!SameText(root.className, info_.className))
            ctx_.Fail("the resource holds a " + root.className + ", not a " + info_.className);
        // Set before the children are built, since Build compares their names with the form's
        // name.
        form_.SetName(root.name);
        form_.SetLoading(true);
        Apply(form_, root);
        for (const auto& child : root.children) Build(child, &form_);
        // Waits until every component exists, so a property may name a component that stands later
        // in the text.
        ctx_.ResolveReferences();
        BindFields(root);
        form_.SetLoading(false);
        // Every loading flag is cleared before the first Loaded call, so no Loaded meets a
        // component still marked as loading.
        for (const auto& [c, line] : created_) c->SetLoading(false);
        // The form first, which places its aligned controls; then its components in stored order.
        ctx_.SetLine(root.line);
        Guarded([&] { form_.Loaded(); });
        for (const auto& [c, line] : created_) {
            ctx_.SetLine(line);
            Guarded([&] { c->Loaded(); });
        }
    }

private:
    // Errors of a setter carry the resource and line too.
    template <class Fn>
    void Guarded(Fn&& fn) {
        try {
            fn();
        } catch (const EResourceError& e) {
            // A message that already starts with the resource name and "(" has its position and
            // passes unchanged; adding another would give a doubled prefix.
            if (e.Message().rfind(ctx_.Resource() + "(", 0) == 0) throw;
            ctx_.Fail(e.Message());
        } catch (const Exception& e) {
            ctx_.Fail(e.Message());
        }
    }

    void Apply(TComponent& c, const ObjectNode& node) {
        for (const auto& p : node.props) {
            ctx_.SetLine(p.value.line);
            bool known = false;
            Guarded([&] { known = c.SetProperty(p.name, p.value, ctx_); });
            // A SetProperty that returns false means the name is unknown; a bad value has to be
            // reported by an exception instead.
            if (!known) ctx_.Fail("unknown property " + p.name + " of " + node.name + ": " + node.className);
        }
    }

    // The container is null when the enclosing component is not a TWinControl. Components that are
    // not controls may still be nested there; a control is refused.
    void Build(const ObjectNode& node, TWinControl* container) {
        ctx_.SetLine(node.line);
        auto& registry = Registry();
        auto it = registry.find(node.className);
        if (it == registry.end()) ctx_.Fail("unknown class " + node.className);
        // The form's own name is taken too: ResolveReferences tries it first, so a component of
        // that name could never be referred to.
        if (form_.FindComponent(node.name) || SameText(node.name, form_.Name()))
            ctx_.Fail("a second component named " + node.name);
        // The factory gets the form even for nested components; nesting decides only the parent.
        // Names are therefore unique across the whole form, not per container.
        TComponent* c = it->second(&form_);
        c->SetName(node.name);
        c->SetLoading(true);
        // Recorded before the children are built, so Loaded later reaches a component before those
        // nested in it.
        created_.push_back({c, node.line});
        auto* control = dynamic_cast<TControl*>(c);
        if (control) {
            if (!container) ctx_.Fail(node.name + " cannot lie inside a component that holds no controls");
            // The parent is set before the properties are applied, so setters run on a control
            // that already has its place.
            control->SetParent(container);
        }
        Apply(*c, node);
        auto* inner = dynamic_cast<TWinControl*>(c);
        for (const auto& child : node.children) Build(child, inner);
    }

    void BindFields(const ObjectNode& root) {
        // Each field the form class declares needs a component of its name, and bind returns false
        // when the component is of another class.
        for (const auto& field : info_.fields) {
            TComponent* c = form_.FindComponent(field.name);
            if (!c) {
                ctx_.SetLine(root.line);
                ctx_.Fail("no component " + field.name + " for the field of " + info_.className);
            }
            if (!field.bind(form_, c)) {
                // Points the error at the line of the component's object, where its class is
                // written.
                for (const auto& [made, line] : created_)
                    if (made == c) ctx_.SetLine(line);
                ctx_.Fail(field.name + " is not of the class of its field in " + info_.className);
            }
        }
    }

    TForm& form_;
    const FormClassInfo& info_;
    LoadContext& ctx_;
    // Components with their object lines, in stored order. The pointers are not owned: nothing
    // here deletes them.
    std::vector<std::pair<TComponent*, int>> created_;
};

}  // namespace

bool PropValue::IsIdent(std::string_view id) const { return kind == Kind::Ident && SameText(text, id); }

void LoadContext::Fail(const std::string& what) const {
    throw EResourceError(resource_ + "(" + std::to_string(line_) + "): " + what);
}

// Only notes the reference; assign runs later in ResolveReferences, with the line of v restored
// for the error message.
void LoadContext::Reference(const PropValue& v, std::function<void(TComponent*)> assign) {
    if (v.kind != PropValue::Kind::Ident) Fail("a component name expected");
    refs_.push_back({v, std::move(assign)});
}

void LoadContext::ResolveReferences() {
    // The list is moved out first, so a reference added by an assign call cannot disturb the loop.
    auto refs = std::move(refs_);
    refs_.clear();
    for (auto& [v, assign] : refs) {
        line_ = v.line;
        TComponent* c = SameText(v.text, form_.Name()) ? &form_ : form_.FindComponent(v.text);
        if (!c) Fail("unknown component " + v.text);
        assign(c);
    }
}

// Gives an empty any when there is no class info or no handler of that name, so the caller must
// test the result.
std::any LoadContext::HandlerByName(const std::string& name) const {
    if (!info_) return {};
    for (const auto& h : info_->handlers)
        if (SameText(h.name, name)) return h.bind(form_);
    return {};
}

void RegisterComponentClass(const std::string& className, ComponentFactory factory) {
    // Registering a name again replaces its factory.
    Registry()[className] = std::move(factory);
}

bool IsComponentClassRegistered(const std::string& className) { return Registry().count(className) != 0; }

// The text need not come from a resource; resourceName serves only to mark errors.
void LoadFormText(TForm& form, const FormClassInfo& info, std::string_view text, const std::string& resourceName) {
    Parser parser(text, resourceName);
    const ObjectNode root = parser.Root();
    LoadContext ctx(resourceName, form);
    ctx.SetClassInfo(&info);
    Builder(form, info, ctx).Run(root);
}

void LoadFormResource(TForm& form, const FormClassInfo& info) {
    // The text is viewed in place, so data must live until LoadFormText returns. An empty resource
    // counts as a missing one.
    auto data = FindResource(info.resource);
    if (data.empty()) throw EResourceError(info.resource + ": no such form resource in the module");
    LoadFormText(form, info, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                 info.resource);
}

}  // namespace vcl
