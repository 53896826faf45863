// ABOUTTWK.DLL as a host loads it: its exported names, and an unload with forms still alive.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "WinSys.h"

namespace {

using ShowFn = std::int16_t (*)(std::int16_t, std::int16_t, std::uint16_t);
using WepFn = int (*)(int);

class AboutUnloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TWK_BACKEND", "headless", 1);
        handle = dlopen(ABOUTTWK_DLL, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle) {
            EXPECT_EQ(dlclose(handle), 0);
        }
    }
    void* handle = nullptr;
};

TEST_F(AboutUnloadTest, OnlyTheRequestEntryAndTheExitProcedureAreExported) {
    EXPECT_NE(dlsym(handle, "SHOWABOUTTWK"), nullptr);
    EXPECT_NE(dlsym(handle, "WEP"), nullptr);
    // The library's own class library stays inside: its application object, for one.
    EXPECT_EQ(dlsym(handle, "_ZN3vcl11ApplicationE"), nullptr);
    EXPECT_EQ(dlsym(handle, "Form3"), nullptr);

    // No other name at all: the library's dynamic symbol table holds just the two.
    const std::string cmd = std::string("nm -D --defined-only '") + ABOUTTWK_DLL + "'";
    FILE* nm = ::popen(cmd.c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        std::istringstream fields(line);
        std::string addr, type, name;
        fields >> addr >> type >> name;
        if (!name.empty()) names.insert(name);
    }
    ASSERT_EQ(::pclose(nm), 0);
    EXPECT_EQ(names, (std::set<std::string>{"SHOWABOUTTWK", "WEP"}));
}

TEST_F(AboutUnloadTest, TheExitProcedureFreesAPairThatNoRequest3Freed) {
    auto show = reinterpret_cast<ShowFn>(dlsym(handle, "SHOWABOUTTWK"));
    auto wep = reinterpret_cast<WepFn>(dlsym(handle, "WEP"));
    ASSERT_TRUE(show && wep);
    const std::size_t before = win::WindowsInZOrder().size();
    EXPECT_EQ(show(1, 0, 0), 0);
    EXPECT_EQ(win::WindowsInZOrder().size(), before + 2);
    EXPECT_EQ(wep(0), 1);
    EXPECT_EQ(win::WindowsInZOrder().size(), before);
    // Again, as the unload itself runs it: nothing is left to free.
    EXPECT_EQ(wep(0), 1);
}

}  // namespace
