// The shell-open routine: its 80-byte buffers, the owner window and the result.
#include <gtest/gtest.h>

#include "Levmenu.h"
#include "MenuFixture.h"
#include "Runu.h"
#include "Splashu.h"
#include "Vcl.h"

using namespace menutest;

namespace {

class RunProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        cd.StandardCd();
        StartMenu(p, cd);
        // Drops what the start recorded, so the requests seen later come from the test's own
        // calls.
        p.ClearRecords();
    }
    int Run(const std::string& file, const std::string& params, const std::string& dir) {
        int result = -1;
        p.Call([&] { result = RunProgram(file, params, dir, win::SW_SHOW); });
        return result;
    }
    CdFixture cd;
    testkit::Program p;
};

TEST_F(RunProgramTest, SeventyNineCharactersFitTheirBuffers) {
    // With the closing zero, 79 characters fill an 80-byte buffer exactly.
    const std::string file(79, 'F'), params(79, 'P'), dir(79, 'D');
    EXPECT_EQ(Run(file, params, dir), 33);
    const auto requests = p.ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, file);
    EXPECT_EQ(requests[0].params, params);
    EXPECT_EQ(requests[0].dir, dir);
    EXPECT_EQ(requests[0].operation, "");
    EXPECT_EQ(requests[0].showCmd, win::SW_SHOW);
    // The owner is the splash form's window, although the menu has replaced it on the screen by
    // now.
    win::Window* owner = nullptr;
    p.Call([&] { owner = Splash->Handle(); });
    EXPECT_EQ(requests[0].owner, owner);
}

// Each string in turn is one character too long. Results up to 32 mean failure, as with
// ShellExecute.
TEST_F(RunProgramTest, EightyCharactersAreRefusedAndNothingIsOpened) {
    const std::string fits(79, 'x'), tooLong(80, 'x');
    EXPECT_LE(Run(tooLong, "", ""), 32);
    EXPECT_LE(Run(fits, tooLong, ""), 32);
    EXPECT_LE(Run(fits, "", tooLong), 32);
    EXPECT_TRUE(p.ShellRequests().empty());
}

TEST_F(RunProgramTest, EmptyStringsAreHandedOnAndTheResultComesBackUnchanged) {
    // The answer depends on the strings that arrive: 31 if both are empty, otherwise 42. One value
    // lies in the failure range and one above it, and both must come back as they are.
    win::SetShellInterceptor([](const win::ShellRequest& r) -> std::optional<int> {
        return r.dir.empty() && r.params.empty() ? 31 : 42;
    });
    EXPECT_EQ(Run("D:\\INSTALL\\TWKGBR.EXE", "", ""), 31);
    EXPECT_EQ(Run("D:\\INSTALL\\TWKGBR.EXE", "TwK7GBRD", "D:\\INSTALL\\"), 42);
    // Taken off again so that it does not answer for later tests.
    win::SetShellInterceptor(nullptr);
}

}  // namespace
