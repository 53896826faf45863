// The window system's shared library exports its interface and nothing else: every name in its
// dynamic symbol table is one that an interface header marks as exported.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Interface {
    std::set<std::string> functions;  // marked functions and member functions, unqualified
    std::set<std::string> classes;    // marked classes: all their members and type information
    std::set<std::string> types;      // every class the headers declare, marked or not
};

Interface ReadInterface(const std::string& headerList) {
    Interface in;
    std::stringstream list(headerList);
    std::string path;
    const std::regex marked(R"((?:TWKWIN_API|TWKGFX_API)\s+([^;{}()]*?)(~?\w+)\s*\()");
    const std::regex markedClass(R"((?:class|struct)\s+(?:TWKWIN_API|TWKGFX_API)\s+(\w+))");
    const std::regex anyClass(R"((?:class|struct)\s+(?:(?:TWKWIN_API|TWKGFX_API)\s+)?(\w+))");
    while (std::getline(list, path, '|')) {  // the paths, separated by '|'
        std::ifstream f(path);
        EXPECT_TRUE(f) << path;
        std::stringstream text;
        text << f.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), marked), end; it != end; ++it)
            in.functions.insert((*it)[2]);
        for (std::sregex_iterator it(s.begin(), s.end(), markedClass), end; it != end; ++it)
            in.classes.insert((*it)[1]);
        for (std::sregex_iterator it(s.begin(), s.end(), anyClass), end; it != end; ++it)
            in.types.insert((*it)[1]);
    }
    return in;
}

// Why a demangled dynamic symbol does not belong to the interface; empty when it does.
std::string Violation(const std::string& symbol, const Interface& in) {
    static const std::set<std::string> linker{"_end", "_edata", "__bss_start", "_init", "_fini"};
    if (linker.count(symbol)) return {};
    std::string name = symbol;
    bool classInfo = false;
    for (const char* prefix : {"typeinfo name for ", "typeinfo for ", "vtable for "}) {
        if (name.rfind(prefix, 0) == 0) {
            name = name.substr(std::string(prefix).size());
            classInfo = true;
            break;
        }
    }
    name = name.substr(0, name.find('('));
    for (std::size_t at; (at = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(at, 11);
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto sep = name.find("::", start);
        parts.push_back(name.substr(start, sep - start));
        if (sep == std::string::npos) break;
        start = sep + 2;
    }
    if (parts.size() < 2 || (parts[0] != "win" && parts[0] != "dos" && parts[0] != "gfx"))
        return "outside the interface's namespaces";
    if (classInfo) return parts.size() == 2 && in.classes.count(parts[1]) ? "" : "type information of an internal class";
    if (parts.size() == 2) return in.functions.count(parts[1]) ? "" : "a function no interface header exports";
    // A member of a marked class, or a marked member of a plain struct of the interface.
    if (parts.size() == 3 && (in.classes.count(parts[1]) || (in.types.count(parts[1]) && in.functions.count(parts[2]))))
        return {};
    return "a member of an internal class or namespace";
}

std::vector<std::string> DynamicSymbols(const std::string& library) {
    const std::string cmd = "nm -D --defined-only --demangle '" + library + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::vector<std::string> out;
    if (!p) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
        std::string l(line);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        // "address type name", the name possibly holding spaces.
        const auto first = l.find(' ');
        const auto second = first == std::string::npos ? first : l.find(' ', first + 1);
        if (second != std::string::npos) out.push_back(l.substr(second + 1));
    }
    EXPECT_EQ(::pclose(p), 0);
    return out;
}

TEST(ExportsTest, TheCheckRejectsInternalNames) {
    const Interface in = ReadInterface(TWKWIN_INTERFACE_HEADERS);
    struct Case {
        const char* symbol;
        bool belongs;
    } cases[] = {
        {"win::CreateWindow(win::WindowClient*, win::WindowStyle const&, gfx::Rect const&, std::basic_string_view<char, "
         "std::char_traits<char> >)", true},
        {"dos::GetSetting[abi:cxx11](std::basic_string_view<char, std::char_traits<char> >)", true},
        {"gfx::Surface::FillRect(gfx::Rect const&, unsigned int, gfx::Rect const&)", true},
        {"gfx::Rect::Union(gfx::Rect const&) const", true},
        {"win::HeadlessBackend::~HeadlessBackend()", true},
        {"typeinfo for win::Backend", true},
        {"_end", true},
        {"win::Sys()", false},
        {"win::Be()", false},
        {"dos::detail::Locate(std::basic_string_view<char, std::char_traits<char> >, dos::detail::Location&)", false},
        {"win::(anonymous namespace)::CreateDefaultBackend()", false},
        {"win::EndProgramOnX11Error()", false},
        {"win::SdlBackend::Present(win::Window*, gfx::Rect const&)", false},
        {"typeinfo for win::NoDisplayBackend", false},
        {"vtable for std::thread::_State_impl<std::thread::_Invoker<std::tuple<void (*)()> > >", false},
        {"std::deque<win::Incoming, std::allocator<win::Incoming> >::_M_erase()", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Violation(c.symbol, in).empty(), c.belongs) << c.symbol;
}

TEST(ExportsTest, TheLibraryExportsItsInterfaceAlone) {
    const Interface in = ReadInterface(TWKWIN_INTERFACE_HEADERS);
    const std::vector<std::string> symbols = DynamicSymbols(TWKWIN_LIBRARY);
    const std::set<std::string> all(symbols.begin(), symbols.end());
    // The interface is there (so that an empty or unreadable table cannot pass)...
    for (const char* name : {"typeinfo for win::Backend", "typeinfo for win::WindowClient", "win::GetMessage(win::Message&)",
                             "gfx::Font::Get(gfx::FontSpec const&)", "dos::CurrentDrive()", "win::HeadlessBackend::Idle() const"})
        EXPECT_TRUE(all.count(name)) << name;
    // ...and nothing else is.
    for (const std::string& s : symbols) {
        const std::string why = Violation(s, in);
        EXPECT_TRUE(why.empty()) << s << ": " << why;
    }
}

// A program that loads and unloads a library of the system (TWKRUN.DLL) keeps the window system:
// its threads and exit handlers must not outlive its code.
TEST(ExportsTest, TheLibraryIsNeverUnloaded) {
    const std::string cmd = std::string("readelf --dynamic '") + TWKWIN_LIBRARY + "'";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        EXPECT_EQ(::pclose(p), 0);
    }
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(FLAGS_1\)\s+Flags:.*\bNODELETE\b)"))) << out;
}

}  // namespace
