// A soak of the level list's and the description box's scroll bars: fast clicks, double clicks,
// drags out of the window and back, presses released elsewhere, keys, and level or game changes in
// between, from fixed seeds, with a long description, an empty one, and an empty level list. The
// program must stay up, show no box and keep its scroll positions inside its content.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Vcl.h"

using namespace menutest;

namespace {

// A description of many lines: short and long ones, words wider than the box, empty lines.
std::string LongDescription(int lines) {
    std::string s;
    for (int i = 0; i < lines; ++i) {
        switch (i % 7) {
            case 0: s += "Line " + std::to_string(i) + " of the briefing."; break;
            case 1: s += std::string(static_cast<std::size_t>(40 + i % 200), 'W'); break;
            case 2: break;
            case 3:
                for (int w = 0; w < 30; ++w) s += "word ";
                break;
            default: s += "Hold position " + std::to_string(i) + " until the convoy has passed."; break;
        }
        s += "\r\n";
    }
    return s;
}

void SoakCd(const CdFixture& cd) {
    cd.StandardCd();
    std::string list;
    for (int i = 0; i < 60; ++i) list += "L" + std::to_string(i) + ".WAD\r\n";
    cd.Write("INSTALL/LV3.TXT", list);
    for (int i = 0; i < 60; ++i) {
        const std::string base = "LEVELS/DOOM/L" + std::to_string(i);
        cd.Write(base + ".WAD", "PWAD");
        switch (i % 4) {
            case 0: cd.Write(base + ".TXT", LongDescription(400)); break;
            case 1: cd.Write(base + ".TXT", ""); break;
            case 2: cd.Write(base + ".TXT", LongDescription(9)); break;
            default: break;  // no description
        }
    }
    cd.Write("INSTALL/LV5.TXT", "");
}

struct Geometry {
    gfx::Rect memo, list;
};

class ScrollSoak : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        SoakCd(cd);
        StartMenu(p, cd);
        // Doom's list of sixty, the first level's description of 400 lines.
        p.Click(CentreOf(p, Main->img3));
        p.Advance(600);
        ChooseEntry(0);
        g.memo = ScreenRect(p, Main->TextBox);
        g.list = ScreenRect(p, Main->LevelList);
    }

    void ChooseEntry(int index) {
        vcl::TRect r;
        p.Call([&] { r = Main->LevelList->ItemRect(index); });
        p.Click(ScreenPoint(p, Main->LevelList, r.left + 5, r.top + r.Height() / 2));
        p.Advance(600);
    }

    // A point on one of the scroll bars' parts, or just beside the control.
    gfx::Point BarPoint(std::mt19937& rng) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int which = pick(0, 5);
        const gfx::Rect& r = which < 3 ? g.memo : g.list;
        switch (which) {
            case 0:  // the memo's vertical bar, arrows included
            case 3:  // the list's
                return {r.right - 1 - pick(0, 16), pick(r.top - 2, r.bottom + 1)};
            case 1:  // the memo's horizontal bar
                return {pick(r.left - 2, r.right + 1), r.bottom - 1 - pick(0, 16)};
            case 2:  // the arrows' very corners
                return {r.right - 1 - pick(0, 3), pick(0, 1) ? r.top + pick(0, 3) : r.bottom - 1 - pick(0, 20)};
            default:  // anywhere over the box or the list
                return {pick(r.left, r.right - 1), pick(r.top, r.bottom - 1)};
        }
    }

    gfx::Point Anywhere(std::mt19937& rng) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        return {pick(-50, 850), pick(-50, 650)};
    }

    void Step(std::mt19937& rng) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int action = pick(0, 99);
        if (action < 40) {  // a fast click, often close enough to the last one to be a double
            p.Click(BarPoint(rng));
            p.Advance(static_cast<unsigned>(pick(0, 3) == 0 ? 600 : pick(0, 120)));
        } else if (action < 60) {  // a drag of whatever was pressed, out of the window and back
            p.Move(BarPoint(rng));
            p.Press();
            const int moves = pick(1, 12);
            for (int i = 0; i < moves; ++i) p.Move(pick(0, 2) == 0 ? Anywhere(rng) : BarPoint(rng));
            p.Release();
        } else if (action < 68) {  // a press released elsewhere, after a pause
            p.Move(BarPoint(rng));
            p.Press();
            p.Advance(static_cast<unsigned>(pick(0, 700)));
            p.Move(Anywhere(rng));
            p.Release();
        } else if (action < 74) {  // the right button
            p.Click(BarPoint(rng).x, BarPoint(rng).y, win::MouseButton::Right);
        } else if (action < 84) {  // keys in whichever control has the focus
            static const int keys[] = {win::VK_UP, win::VK_DOWN, win::VK_PRIOR, win::VK_NEXT, win::VK_HOME, win::VK_END};
            p.Key(keys[pick(0, 5)], pick(0, 3) == 0 ? unsigned{win::ShiftCtrl} : 0u);
        } else if (action < 94) {  // another level, with another kind of description
            int count = 0;
            p.Call([&] { count = Main->LevelList->Items()->Count(); });
            if (count > 0) {
                int top = 0, rows = 0;
                p.Call([&] {
                    top = Main->LevelList->TopIndex();
                    rows = Main->LevelList->VisibleItemCount();
                });
                ChooseEntry(std::min(count - 1, top + pick(0, rows - 1)));
            }
        } else {  // another game: Doom again, or Warcraft's empty list, or Descent's short one
            static vcl::TImage* TMain::* const pictures[] = {&TMain::img3, &TMain::img5, &TMain::img2};
            vcl::TImage* img = Main->*pictures[pick(0, 2)];
            p.Click(CentreOf(p, img));
            p.Advance(600);
        }
    }

    void Check(int step) {
        ASSERT_FALSE(p.Finished()) << "the program ended at step " << step;
        ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text << " at step " << step;
        int top = 0, count = 0, page = 0, memoTop = 0, lines = 0;
        bool mainVisible = false;
        p.Call([&] {
            top = Main->LevelList->TopIndex();
            count = Main->LevelList->Items()->Count();
            page = Main->LevelList->VisibleItemCount();
            memoTop = Main->TextBox->TopLine();
            lines = Main->TextBox->Lines()->Count();
            mainVisible = Main->Visible();
        });
        ASSERT_TRUE(mainVisible) << "step " << step;
        ASSERT_GE(top, 0) << "step " << step;
        ASSERT_LE(top, std::max(0, count - page)) << "step " << step;
        ASSERT_GE(memoTop, 0) << "step " << step;
        if (lines == 0) {
            ASSERT_EQ(memoTop, 0) << "an empty box scrolled, step " << step;
        }
    }

    CdFixture cd;
    BoxLog boxes;
    testkit::Program p;
    Geometry g;
};

TEST_P(ScrollSoak, ScrollBarsSurviveFastClicksDragsAndContentChanges) {
    std::mt19937 rng(GetParam());
    for (int step = 0; step < 300; ++step) {
        Step(rng);
        Check(step);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScrollSoak, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
