/*
 * Checks DriveReady, which says whether a drive letter can be used and throws for anything that is
 * not a letter. The fixture fills the process's drive table itself with a usable E:, a D: without
 * medium and a G: whose folder does not exist, and empties it again afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Dos.h"
#include "DriveReady.h"
#include "SysUtils.h"

namespace {

namespace fs = std::filesystem;

class DriveReadyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TWK_CODEPAGE", "1252", 1);
        dos::ResetDrives();
        Map('E', dos::DriveKind::Fixed, fs::temp_directory_path().string());
        Map('D', dos::DriveKind::NoMedium, "");
        Map('G', dos::DriveKind::CdRom, (fs::temp_directory_path() / "twkrun-no-such-folder").string());
    }
    void TearDown() override { dos::ResetDrives(); }
    static void Map(char letter, dos::DriveKind kind, const std::string& root) {
        dos::Drive d;
        d.letter = letter;
        d.kind = kind;
        d.hostRoot = root;
        dos::SetDrive(d);
    }
};

TEST_F(DriveReadyTest, LettersOfEitherCase) {
    EXPECT_TRUE(twkrun::DriveReady('E'));
    EXPECT_TRUE(twkrun::DriveReady('e'));
    EXPECT_FALSE(twkrun::DriveReady('D'));  // no medium
    EXPECT_FALSE(twkrun::DriveReady('d'));
    EXPECT_FALSE(twkrun::DriveReady('F'));  // absent
    EXPECT_FALSE(twkrun::DriveReady('G'));  // its folder is gone
    EXPECT_FALSE(twkrun::DriveReady('a'));
    EXPECT_FALSE(twkrun::DriveReady('Z'));
}

TEST_F(DriveReadyTest, AnythingButALetterIsAnInternalError) {
    // The first four characters are the direct neighbours of A to Z and a to z, so a range check
    // that is off by one fails here.
    for (char c : {'@', '[', '`', '{', '0', '9', '*', ' ', '\0', '\xC4', '\xE4'}) {
        try {
            twkrun::DriveReady(c);
            // Going through unsigned char prints \xC4 as 196 and not as a negative number.
            ADD_FAILURE() << "no error for character " << static_cast<int>(static_cast<unsigned char>(c));
        } catch (const vcl::EConvertError& e) {
            EXPECT_EQ(e.Message(), "Tarnwick : Internal error - Not a valid drive ID");
        }
    }
}

TEST_F(DriveReadyTest, TheErrorModeComesBack) {
    // The error mode has to be the same after all three ways out: drive ready, not ready and
    // exception.
    dos::SetErrorMode(0x8001);
    twkrun::DriveReady('E');
    EXPECT_EQ(dos::GetErrorMode(), 0x8001u);
    twkrun::DriveReady('D');
    EXPECT_EQ(dos::GetErrorMode(), 0x8001u);
    EXPECT_THROW(twkrun::DriveReady('1'), vcl::EConvertError);
    EXPECT_EQ(dos::GetErrorMode(), 0x8001u);
    // The mode is not part of the drive table, so TearDown would not reset it for later tests.
    dos::SetErrorMode(0);
}

}  // namespace
