// List boxes: selection by keyboard and mouse firing OnClick, whole entries only, the scroll bar
// and the highlighted entry.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

TEST(ListBoxGeometryTest, IntegralHeightKeepsWholeEntriesOnly) {
    vcl::TListBox list(nullptr);
    list.SetItemHeight(16);
    list.SetBounds(8, 10, 145, 98);
    EXPECT_EQ(list.Height(), 98);
    list.SetIntegralHeight(true);
    EXPECT_EQ(list.Height(), 4 + 5 * 16);  // the border and five whole entries
    list.SetBounds(8, 10, 145, 178);
    EXPECT_EQ(list.Height(), 4 + 10 * 16);
    list.SetItemHeight(13);  // counted again from the height asked for
    EXPECT_EQ(list.Height(), 4 + 13 * 13);
    EXPECT_EQ(list.VisibleItemCount(), 13);
}

TEST(ListBoxGeometryTest, EntriesFollowTheFontUnlessAnItemHeightIsSet) {
    vcl::TListBox list(nullptr);
    EXPECT_EQ(list.ItemHeight(), 13);  // MS Sans Serif 8
    list.Font()->SetHeight(-13);
    list.Font()->SetStyle(vcl::fsBold);
    EXPECT_EQ(list.ItemHeight(), 16);
    list.SetItemHeight(20);
    EXPECT_EQ(list.ItemHeight(), 20);
}

TEST(ListBoxGeometryTest, ScrollBarTakesItsWidthOnlyWhenEntriesDoNotFit) {
    vcl::TListBox list(nullptr);
    list.SetItemHeight(16);
    list.SetBounds(0, 0, 100, 4 + 3 * 16);
    for (int i = 0; i < 3; ++i) list.Items()->Add("entry " + std::to_string(i));
    EXPECT_EQ(list.ItemRect(0).right, 98);
    list.Items()->Add("entry 3");
    EXPECT_EQ(list.ItemRect(0).right, 98 - 16);
}

TEST(ListBoxGeometryTest, ReplacingTheEntriesClearsTheSelection) {
    vcl::TListBox list(nullptr);
    list.Items()->SetTextFromLines({"a", "b", "c"});
    list.SetItemIndex(2);
    list.Items()->Insert(0, "z");
    EXPECT_EQ(list.ItemIndex(), 3);  // the selection stays on its entry
    list.Items()->Delete(3);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    list.Items()->SetTextFromLines({"x", "y"});
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(5);
    EXPECT_EQ(list.ItemIndex(), -1);
}

class ListBoxTest : public FormTest {
protected:
    void SetUp() override {
        StartForm([&](vcl::TForm& f) {
            list = new vcl::TListBox(&f);
            list->SetParent(&f);
            list->SetItemHeight(16);
            list->SetBounds(10, 10, 120, 4 + 4 * 16);
            for (int i = 0; i < 10; ++i) list->Items()->Add("LEVEL" + std::to_string(i) + ".MAP");
            list->OnClick = [this](vcl::TObject*) {
                ++clicks;
                lastClicked = list->ItemIndex();
            };
            list->SetFocus();
        });
    }
    int Index() {
        int i = 0;
        p.Call([&] { i = list->ItemIndex(); });
        return i;
    }
    vcl::TListBox* list = nullptr;
    int clicks = 0, lastClicked = -2;
};

TEST_F(ListBoxTest, KeyboardMovesTheSelectionAndEachChangeFiresOnClick) {
    const struct {
        int key;
        int index, clicks;
    } steps[] = {
        {win::VK_DOWN, 0, 1}, {win::VK_DOWN, 1, 2}, {win::VK_END, 9, 3}, {win::VK_DOWN, 9, 3},
        {win::VK_UP, 8, 4},   {win::VK_HOME, 0, 5}, {win::VK_UP, 0, 5},  {win::VK_NEXT, 3, 6},
    };
    for (const auto& s : steps) {
        p.Key(s.key);
        EXPECT_EQ(Index(), s.index) << s.key;
        EXPECT_EQ(clicks, s.clicks) << s.key;
    }
    EXPECT_EQ(lastClicked, 3);
    // The end of the list scrolled into view.
    p.Key(win::VK_END);
    int top = 0;
    p.Call([&] { top = list->TopIndex(); });
    EXPECT_EQ(top, 6);
}

TEST_F(ListBoxTest, AClickOnAnEntrySelectsItHighlightedAndFiresOnClickEachTime) {
    const gfx::Point second = At(list, 10, 2 + 16 + 8);
    p.Click(second);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(clicks, 1);
    p.Advance(600);
    p.Click(second);
    EXPECT_EQ(clicks, 2);
    // The selected entry is drawn in the highlight colour, the others in the window colour.
    EXPECT_EQ(PixelOf(list, 60, 2 + 16 + 1), kNavy);
    EXPECT_EQ(PixelOf(list, 60, 2 + 1), kWhite);
    // A click on the scroll bar's lower arrow scrolls by one entry and selects nothing.
    p.Click(At(list, 120 - 2 - 8, 4 + 4 * 16 - 2 - 8));
    int top = 0;
    p.Call([&] { top = list->TopIndex(); });
    EXPECT_EQ(top, 1);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace controls_test
