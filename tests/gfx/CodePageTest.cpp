/*
 * Checks the conversions between single-byte text in code pages 1250 and 1252 and Unicode. A table
 * of known letters is tried in each direction, the upper halves are compared with the C library's
 * iconv, and all 256 bytes must survive the way to UTF-8 and back. The last test covers text that
 * has no place in the code page or is not valid UTF-8.
 */
#include "Gfx.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace gfx;

TEST(CodePage, KnownLetters) {
    struct Case {
        int codePage;
        unsigned char byte;
        char32_t unicode;
        const char* utf8;
    };
    // Bytes 0xB3 and 0x9C appear under both code pages with different letters, so a mix-up of the
    // two tables can't pass.
    const Case cases[] = {
        {1250, 0x9C, U'ś', "ś"}, {1250, 0xB3, U'ł', "ł"}, {1250, 0xB9, U'ą', "ą"}, {1250, 0xE6, U'ć', "ć"},
        {1250, 0xEA, U'ę', "ę"}, {1250, 0xBF, U'ż', "ż"}, {1250, 0xF3, U'ó', "ó"}, {1250, 0x8C, U'Ś', "Ś"},
        {1250, 0xA3, U'Ł', "Ł"}, {1250, 0x9F, U'ź', "ź"}, {1250, 0x80, U'€', "€"}, {1252, 0x80, U'€', "€"},
        {1252, 0xE9, U'é', "é"}, {1252, 0x9C, U'œ', "œ"}, {1252, 0xB3, U'³', "³"}, {1252, 0x41, U'A', "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << int(c.byte));
        EXPECT_EQ(AnsiToUnicode(c.byte, c.codePage), c.unicode);
        EXPECT_EQ(AnsiToUtf8(std::string(1, static_cast<char>(c.byte)), c.codePage), c.utf8);
        bool lossless = true;
        EXPECT_EQ(Utf8ToAnsi(c.utf8, c.codePage, &lossless), std::string(1, static_cast<char>(c.byte)));
        EXPECT_TRUE(lossless);
    }
}

// glibc's converters know both code pages; the bytes they leave undefined are ours to map to
// the C1 control of the same value.
TEST(CodePage, UpperHalvesAgreeWithTheCLibrary) {
    for (int cp : {1250, 1252}) {
        // Naming the byte order keeps iconv from putting a byte order mark in front of the
        // character.
        iconv_t cd = iconv_open("UTF-32LE", ("CP" + std::to_string(cp)).c_str());
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
        for (int b = 0x80; b < 0x100; ++b) {
            char in = static_cast<char>(b);
            unsigned char out[8] = {};
            char* ip = &in;
            char* op = reinterpret_cast<char*>(out);
            // iconv moves the pointers and lowers the counts, so they are set anew for each byte.
            std::size_t il = 1, ol = sizeof out;
            const bool defined = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
            // The character is joined from its bytes, lowest first, whatever the machine's own
            // order. For 0x80 they are AC 20 00, which gives U+20AC, the euro sign.
            const char32_t want = defined ? out[0] | out[1] << 8 | out[2] << 16 : static_cast<char32_t>(b);
            EXPECT_EQ(AnsiToUnicode(static_cast<unsigned char>(b), cp), want) << cp << " " << b;
        }
        iconv_close(cd);
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (int cp : {1250, 1252}) {
        bool lossless = true;
        // The string holds a zero byte and the bytes the code pages leave undefined, so neither
        // may end the text or be lost.
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all, cp), cp, &lossless), all) << cp;
        EXPECT_TRUE(lossless);
    }
}

TEST(CodePage, UnmappableBecomesQuestionMark) {
    bool lossless = true;
    // The two UTF-8 bytes of the Polish letter become one question mark, while the euro sign has a
    // place at 0x80.
    EXPECT_EQ(Utf8ToAnsi("zł i €", 1252, &lossless), "z? i \x80");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToAnsi("ok", 1252, &lossless), "ok");
    EXPECT_FALSE(lossless);  // only ever cleared
    lossless = true;
    // A character of three bytes and one of four each give a single question mark.
    EXPECT_EQ(Utf8ToAnsi("\xE6\x97\xA5 \xF0\x9F\x98\x80", 1250, &lossless), "? ?");
    EXPECT_FALSE(lossless);
    // The literals below are split because a hex escape would take a following b or c as a further
    // digit. The lone byte and the cut sequence give one mark each, the overlong form one for each
    // of its two bytes.
    lossless = true;
    // Broken UTF-8: a lone continuation byte, a cut sequence, an overlong form.
    EXPECT_EQ(Utf8ToAnsi("a\x80" "b\xC5" "c\xC0\xAF", 1250, &lossless), "a?b?c??");
    EXPECT_FALSE(lossless);
    // The flag is optional, so null must be accepted.
    EXPECT_EQ(Utf8ToAnsi("x", 1250, nullptr), "x");
}
