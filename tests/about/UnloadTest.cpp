// ABOUTTWK.DLL as a host loads it: its exported names, and an unload with forms still alive.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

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
