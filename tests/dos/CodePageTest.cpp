/*
 * Checks which Windows code page the DOS layer picks, and that host file names are matched and
 * translated through it. The fixture pins TWK_CODEPAGE to 1252, so a test must unset or overwrite
 * it to see another choice.
 */
#include "DosFixture.h"

using namespace dostest;

namespace {

class CodePageTest : public DosTest {};

TEST_F(CodePageTest, ChosenBySettingThenDeclarationThenLocale) {
    ::unsetenv("TWK_CODEPAGE");
    ::setenv("LANG", "pl_PL.UTF-8", 1);
    EXPECT_EQ(dos::AnsiCodePage(), 1250);
    for (const char* lang : {"cs_CZ.UTF-8", "sk_SK", "hu_HU.UTF-8", "sl_SI", "hr_HR", "ro_RO.UTF-8"}) {
        ::setenv("LANG", lang, 1);
        EXPECT_EQ(dos::AnsiCodePage(), 1250) << lang;
    }
    // "plx_XX" begins with "pl" yet gives 1252: the whole language code has to match, not its
    // first letters.
    for (const char* lang : {"de_DE.UTF-8", "en_GB", "C.UTF-8", "plx_XX"}) {
        ::setenv("LANG", lang, 1);
        EXPECT_EQ(dos::AnsiCodePage(), 1252) << lang;
    }
    ::setenv("LC_ALL", "pl_PL.UTF-8", 1);  // overrides LANG
    EXPECT_EQ(dos::AnsiCodePage(), 1250);
    ::unsetenv("LC_ALL");

    // LANG is still "plx_XX", which alone gives 1252, so 1250 here can only come from the
    // declaration.
    dos::DeclareCodePage(1250);
    EXPECT_EQ(dos::AnsiCodePage(), 1250);
    ::setenv("TWK_CODEPAGE", "1252", 1);
    EXPECT_EQ(dos::AnsiCodePage(), 1252);
    // EnvGuard restores environment variables only, so the declaration is withdrawn here.
    dos::DeclareCodePage(0);
}

TEST_F(CodePageTest, HostNamesFollowTheProgramsCodePage) {
    WriteFile(fixed() / "\xc5\x82\xc3\xb3\x64\xc5\xba.txt", "x");  // łódź.txt
    WriteFile(fixed() / "\xc3\xa4rger.txt", "x");                   // ärger.txt
    dos::Resolved r;
    ASSERT_EQ(dos::Resolve("E:\\\xc4RGER.TXT", r), dos::PathError::None);  // ÄRGER in 1252
    EXPECT_TRUE(r.exists);
    // 1252 has no ł, so the name has no DOS form.
    EXPECT_EQ(dos::HostToDos((fixed() / "\xc5\x82\xc3\xb3\x64\xc5\xba.txt").string()), std::nullopt);

    ::setenv("TWK_CODEPAGE", "1250", 1);
    // ŁÓDŹ in 1250: Ł A3, Ó D3, D, Ź 8F.
    ASSERT_EQ(dos::Resolve("E:\\\xa3\xd3\x44\x8f.TXT", r), dos::PathError::None);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.host, (fixed() / "\xc5\x82\xc3\xb3\x64\xc5\xba.txt").string());
    // The lookup ignored case, but the name comes back in the host's lower case: ł B3, ó F3, ź 9F.
    EXPECT_EQ(dos::HostToDos(r.host), "E:\\\xb3\xf3\x64\x9f.txt");
}

}  // namespace
