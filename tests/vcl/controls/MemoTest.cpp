// Memos: typing with the editing keys, read-only refusal, wrapping and long texts.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "KitHelpers.h"

namespace controls_test {
namespace {

// Drives a memo on a form of the headless screen and checks its lines, caret and scrolling after
// keys, clicks and direct calls. Start builds the memo on the program's thread, so a test has to
// call it before it touches memo. Input goes in through p, and Lines and Caret copy the state out
// through p.Call, which runs while the program is idle. The changes counter is read straight from
// the test's thread, which works because each input call returns only when the program is idle
// again. The parameterised fixture further down reuses all this with wrapping off and on.
class MemoTest : public FormTest {
protected:
    void Start(bool wrap = false, vcl::TScrollStyle bars = vcl::ssVertical) {
        // wrap and bars are captured by value because the builder runs on the program's thread and
        // should not refer to Start's parameters.
        StartForm([&, wrap, bars](vcl::TForm& f) {
            memo = new vcl::TMemo(&f);
            memo->SetParent(&f);
            memo->SetBounds(10, 10, 200, 100);
            memo->SetWordWrap(wrap);
            memo->SetScrollBars(bars);
            memo->OnChange = [this](vcl::TObject*) { ++changes; };
            memo->SetFocus();
        });
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> v;
        p.Call([&] {
            for (int i = 0; i < memo->Lines()->Count(); ++i) v.push_back(memo->Lines()->Get(i));
        });
        return v;
    }
    vcl::TPoint Caret() {
        vcl::TPoint c;
        p.Call([&] { c = memo->CaretPos(); });
        return c;
    }
    vcl::TMemo* memo = nullptr;
    int changes = 0;
};

using Text = std::vector<std::string>;

TEST_F(MemoTest, TypingAndTheEditingKeys) {
    Start();
    p.Type("abc");
    EXPECT_EQ(Lines(), Text{"abc"});
    EXPECT_EQ(Caret(), (vcl::TPoint{3, 0}));
    p.Key(win::VK_BACK);
    EXPECT_EQ(Lines(), Text{"ab"});
    p.Key(win::VK_RETURN);
    p.Type("cd");
    EXPECT_EQ(Lines(), (Text{"ab", "cd"}));
    EXPECT_EQ(Caret(), (vcl::TPoint{2, 1}));
    p.Key(win::VK_HOME);
    p.Key(win::VK_BACK);  // at the start of a line: joins it to the one above
    EXPECT_EQ(Lines(), Text{"abcd"});
    EXPECT_EQ(Caret(), (vcl::TPoint{2, 0}));
    p.Key(win::VK_DELETE);
    EXPECT_EQ(Lines(), Text{"abd"});
    p.Key(win::VK_END);
    p.Key(win::VK_RETURN);
    p.Type("xyz");
    p.Key(win::VK_UP);
    // The caret stood at column 3 of "xyz" and keeps that column, which is the end of "abd".
    EXPECT_EQ(Caret(), (vcl::TPoint{3, 0}));
    p.Key(win::VK_DELETE);  // at the end of a line: takes the next one up
    EXPECT_EQ(Lines(), Text{"abdxyz"});
    p.Key(win::VK_LEFT);
    p.Key(win::VK_LEFT);
    p.Type("-");
    EXPECT_EQ(Lines(), Text{"a-bdxyz"});
    // Fifteen edits: 3 for "abc", Back, Return, 2 for "cd", the joining Back, Delete, Return, 3
    // for "xyz", the joining Delete and "-". The caret keys add nothing.
    EXPECT_EQ(changes, 15);
    std::string text;
    p.Call([&] { text = memo->Text(); });
    // Text ends the last line with a line break too, although Lines counts one line only.
    EXPECT_EQ(text, "a-bdxyz\r\n");
}

TEST_F(MemoTest, ReadOnlyRefusesChangesButTheCaretStillMoves) {
    Start();
    p.Call([&] {
        memo->Lines()->SetTextFromLines({"first", "second"});
        memo->SetReadOnly(true);
    });
    // Drops whatever loading the lines added, so that the check below sees the refused keys alone.
    changes = 0;
    p.Type("x");
    p.Key(win::VK_BACK);
    p.Key(win::VK_DELETE);
    p.Key(win::VK_RETURN);
    EXPECT_EQ(Lines(), (Text{"first", "second"}));
    EXPECT_EQ(changes, 0);
    p.Key(win::VK_DOWN);
    p.Key(win::VK_END);
    EXPECT_EQ(Caret(), (vcl::TPoint{6, 1}));
}

TEST_F(MemoTest, TheCaretShowsWhereTypingGoes) {
    Start();
    p.Call([&] { memo->Lines()->SetTextFromLines({"a"}); });
    int x = 0;
    p.Call([&] { x = memo->Font()->Handle()->TextWidth("a"); });
    p.Key(win::VK_END);
    // Border 2, margin 2: the caret inverts the column after "a".
    EXPECT_EQ(PixelOf(memo, 2 + 2 + x, 2 + 1 + 6), kBlack);
    // Without the focus the memo draws no caret, so the same pixel turns back to the window
    // colour.
    p.Call([&] { form->SetActiveControl(nullptr); });
    EXPECT_EQ(PixelOf(memo, 2 + 2 + x, 2 + 1 + 6), kWhite);
}

TEST_F(MemoTest, LongLinesWrapAtBlanksAndPageKeysScroll) {
    Start(true);
    std::string words;
    for (int i = 0; i < 80; ++i) words += "word ";
    p.Call([&] { memo->Lines()->SetTextFromLines({words, "short"}); });
    int rows = 0, visible = 0;
    p.Call([&] { rows = memo->RowCount(); });
    EXPECT_GT(rows, 4);
    p.Key(win::VK_NEXT);
    p.Call([&] { visible = memo->TopLine(); });
    EXPECT_GT(visible, 0);
    p.Key(win::VK_END, win::ShiftCtrl);
    EXPECT_EQ(Caret(), (vcl::TPoint{5, 1}));
}

TEST_F(MemoTest, TextsOfSeveralMegabytesLoadShowAndTakeTyping) {
    Start(true, vcl::ssBoth);
    std::vector<std::string> many;
    for (int i = 0; i < 40000; ++i) many.push_back("Line " + std::to_string(i) + std::string(70, '.'));
    p.Call([&] { memo->Lines()->SetTextFromLines(many); });
    p.Key(win::VK_END, win::ShiftCtrl);
    p.Type("!");
    std::size_t size = 0;
    int top = 0;
    p.Call([&] {
        size = memo->Text().size();
        top = memo->TopLine();
    });
    // Each line has 75 fixed characters, 1 to 5 digits and a line break of 2, which makes about
    // 3.27 million bytes for 40000 lines.
    EXPECT_GT(size, 3'000'000u);
    EXPECT_GT(top, 39'000);
    EXPECT_EQ(Lines().back().back(), '!');
}

// An emptied memo keeps the focus it had: every key and click on it finds no line and no row.
class EmptiedMemoTest : public MemoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptiedMemoTest, TakesEveryMoveKeyAndClick) {
    testkit::BoxLog boxes;
    Start(GetParam(), vcl::ssBoth);
    p.Call([&] {
        memo->Lines()->SetTextFromLines({"first line", "second"});
        memo->SetReadOnly(true);
    });
    // Leaves the caret at the end of "second", so that Clear takes away the very line it stands
    // on.
    p.Key(win::VK_END, win::ShiftCtrl);
    p.Call([&] { memo->Clear(); });
    for (const int vk : {win::VK_UP, win::VK_DOWN, win::VK_PRIOR, win::VK_NEXT, win::VK_HOME, win::VK_END,
                         win::VK_LEFT, win::VK_RIGHT}) {
        p.Key(vk);
        p.Key(vk, win::ShiftCtrl);
    }
    p.Click(At(memo, 30, 30));
    // Lets time pass so that the next click counts as a click of its own and not as the second
    // half of a double click.
    p.Advance(600);
    p.Click(At(memo, 196 - 8, 5));  // the up arrow
    p.Advance(600);
    p.Click(At(memo, 196 - 8, 60));  // the track
    EXPECT_EQ(Caret(), (vcl::TPoint{0, 0}));
    int top = -1;
    p.Call([&] { top = memo->TopLine(); });
    EXPECT_EQ(top, 0);
    // A message box logged during the test is a failure, reported with its text.
    for (const auto& b : boxes.Boxes()) ADD_FAILURE() << b.text;
}

INSTANTIATE_TEST_SUITE_P(Wrap, EmptiedMemoTest, ::testing::Bool());

}  // namespace
}  // namespace controls_test
