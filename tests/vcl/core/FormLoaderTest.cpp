// Form resources: the text format, building the form in stored order, binding fields and handlers,
// and the errors that name the resource and line. Also alignment and fonts of loaded forms.
#include <gtest/gtest.h>

#include "Dos.h"
#include "HeadlessBackend.h"
#include "ProbeForms.h"

using namespace vcl;

namespace {

// The members match names in kGood below, so one text can check field binding, handler binding and
// the counts that handlers leave behind.
class TLoadForm : public TForm {
public:
    explicit TLoadForm(TComponent* owner) : TForm(owner) {}
    // The table without fields serves the error cases: with fields listed, a text that has no
    // Panel1 fails with "no component Panel1" and would hide the error being tested. Both tables
    // are static, so the returned reference stays valid.
    static const FormClassInfo& Info(bool withFields) {
        static const FormClassInfo bare{"TLoadForm", "Load.dfm", {}, Handlers()};
        static const FormClassInfo full{"TLoadForm", "Load.dfm",
                                        {Field("Panel1", &TLoadForm::Panel1), Field("Label1", &TLoadForm::Label1),
                                         Field("Timer1", &TLoadForm::Timer1)},
                                        Handlers()};
        return withFields ? full : bare;
    }
    // Event properties in the text refer to handlers by these strings. The three differ in
    // signature on purpose of use: PanelDown takes mouse arguments, which is what makes "OnCreate
    // = PanelDown" a mismatch.
    static std::vector<HandlerBinding> Handlers() {
        return {Handler("FormCreate", &TLoadForm::FormCreate), Handler("PanelDown", &TLoadForm::PanelDown),
                Handler("Tick", &TLoadForm::Tick)};
    }
    // Stays null unless the load is given the full table; the same holds for the two fields below.
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TTimer* Timer1 = nullptr;
    int created = 0, downs = 0;
    void FormCreate(TObject*) { ++created; }
    void PanelDown(TObject*, TMouseButton, TShiftState, int, int) { ++downs; }
    void Tick(TObject*) {}
};

// The window system and this module's objects, on the test's thread: nothing here runs a loop.
class LoaderTest : public ::testing::Test {
protected:
    // The form comes last, once the backend, the code page and the module's objects are in place.
    // The code page matters to the text as well, since captions are converted from UTF-8 into it.
    void SetUp() override {
        win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
        dos::DeclareCodePage(1252);
        InitModule();
        form = std::make_unique<TLoadForm>(nullptr);
    }
    void TearDown() override {
        // Must go before DoneModule. Left to the fixture's destructor, the form would outlive the
        // module's objects.
        form.reset();
        DoneModule();
    }
    // The last argument is the name that error messages start with, as in "Load.dfm(3): ...".
    void Load(const std::string& text, bool withFields = false) {
        LoadFormText(*form, TLoadForm::Info(withFields), text, "Load.dfm");
    }
    // Gives the message of a failed load. A load that succeeds returns "no error", which matches
    // none of the expected texts, and an exception of another type escapes and fails the test.
    std::string ErrorOf(const std::string& text, bool withFields = false) {
        try {
            Load(text, withFields);
        } catch (const EResourceError& e) {
            return e.Message();
        }
        return "no error";
    }
    std::unique_ptr<TLoadForm> form;
};

const char* const kGood = R"(object LoadForm: TLoadForm
  Left = 40
  Top = 30
  BorderStyle = bsDialog
  BorderIcons = []
  ClientWidth = 200
  ClientHeight = 120
  Caption = 'It''s f' + 'ür'#33
  Font.Height = -13
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 5
    Top = 6
    Width = 100
    Height = 50
    Tag = 7
    Color = $0000FF
    Font.Style = [fsBold]
    OnMouseDown = PanelDown
    object Label1: TLabel
      Left = 2
      Top = 3
      Caption = 'A && B'
    end
  end
  object List: TListBox
    Left = 110
    Top = 6
    Width = 80
    Height = 100
    Items.Strings = (
      'ACTMAN.MAP'
      'SCG' +
        '13EA.MAP')
  end
  object Timer1: TTimer
    Interval = 5000
    Enabled = False
    OnTimer = Tick
  end
end
)";

TEST_F(LoaderTest, BuildsTheFormInStoredOrderAndBindsFieldsAndHandlers) {
    Load(kGood, true);
    EXPECT_EQ(form->Name(), "LoadForm");
    // One byte, FC, stands for the two UTF-8 bytes of the letter. The escape ends there because
    // "r" is no hex digit.
    EXPECT_EQ(form->Caption(), "It's f\xFCr!");  // UTF-8 in the file, the code page in the program
    EXPECT_EQ(form->ClientWidth(), 200);
    // 200 + 2 * 4 = 208 across, and 120 + 2 * 4 + 18 = 146 down. The text stores the client size,
    // and the outer size is worked out from it.
    EXPECT_EQ(form->Width(), 208);  // a dialog frame: 4 each side, 18 for the caption bar
    EXPECT_EQ(form->Height(), 146);
    // Right and bottom are exclusive: 40 + 208 = 248 and 30 + 146 = 176.
    EXPECT_EQ(win::GetBounds(form->Handle()), (gfx::Rect{40, 30, 248, 176}));
    // The form owns nested components too, in the order of their headers: Panel1, Label1, List,
    // Timer1. The label therefore counts here although its parent is the panel.
    ASSERT_EQ(form->ComponentCount(), 4);
    EXPECT_EQ(form->Components(0)->Name(), "Panel1");
    EXPECT_EQ(form->Components(1)->Name(), "Label1");
    EXPECT_EQ(form->Components(3), form->Timer1);
    ASSERT_TRUE(form->Panel1 && form->Label1 && form->Timer1);
    EXPECT_EQ(form->Label1->Parent(), form->Panel1);
    EXPECT_EQ(form->Panel1->Tag(), 7);
    // The lowest byte of a colour number is red, so $0000FF is red and not blue.
    EXPECT_EQ(form->Panel1->Color(), clRed);
    EXPECT_EQ(form->Timer1->Interval(), 5000u);
    EXPECT_FALSE(form->Timer1->Enabled());
    // List has no field in the class, which is no error; it can still be found by name.
    auto* list = dynamic_cast<TListBox*>(form->FindComponent("List"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(list->Items()->Get(1), "SCG13EA.MAP");
    // Fonts: the panel's own style, the rest from the form; the label follows its panel.
    EXPECT_EQ(form->Panel1->Font()->Height(), -13);
    // The panel sets Font.Style alone, yet that is enough to end ParentFont. The height of -13 it
    // took from the form stays.
    EXPECT_EQ(form->Panel1->Font()->Style(), fsBold);
    EXPECT_FALSE(form->Panel1->ParentFont());
    EXPECT_EQ(form->Label1->Font()->Style(), fsBold);
    EXPECT_EQ(list->Font()->Style(), 0u);
    EXPECT_EQ(list->Font()->Height(), -13);
    // Handlers are bound to this form object; OnCreate waits for DoCreate.
    EXPECT_EQ(form->created, 0);
    // Loading binds OnCreate without calling it, so the count goes from 0 to 1 here.
    form->DoCreate();
    EXPECT_EQ(form->created, 1);
    ASSERT_TRUE(form->Panel1->OnMouseDown);
    // Calls the event as a mouse press would, to show that it reaches this form's own counter.
    form->Panel1->OnMouseDown(form->Panel1, mbLeft, 0, 1, 1);
    EXPECT_EQ(form->downs, 1);
    EXPECT_FALSE(form->Loading());
}

TEST_F(LoaderTest, ChangingAFontReachesTheChildrenThatFollowTheirParent) {
    Load(kGood, true);
    // Changes the font object in place, with no new font assigned to the form, so the font itself
    // has to pass the change on.
    form->Font()->SetColor(clNavy);
    EXPECT_EQ(form->FindComponent("List")->Name(), "List");
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent("List"))->Font()->Color(), clNavy);
    EXPECT_EQ(form->Panel1->Font()->Color(), clWindowText);  // has a font of its own
    // One level further down: the label follows the panel's own font, not the form's.
    form->Panel1->Font()->SetHeight(-16);
    EXPECT_EQ(form->Label1->Font()->Height(), -16);
}

TEST_F(LoaderTest, ErrorsNameTheResourceAndTheLine) {
    const std::string head = "object LoadForm: TLoadForm\n  ClientWidth = 10\n";
    const struct {
        const char* what;
        std::string text;
        bool fields;
        std::string error;
    } cases[] = {
        {"unknown class", head + "  object X: TGadget\n  end\nend\n", false, "Load.dfm(3): unknown class TGadget"},
        {"unknown property", head + "  object P: TPanel\n    Colour = clRed\n  end\nend\n", false,
         "Load.dfm(4): unknown property Colour of P: TPanel"},
        {"unknown property of the form", head + "  PixelsPerInch = 96\nend\n", false,
         "Load.dfm(3): unknown property PixelsPerInch of LoadForm: TLoadForm"},
        {"a control's property that a form lacks", head + "  Align = alClient\nend\n", false,
         "Load.dfm(3): unknown property Align of LoadForm: TLoadForm"},
        {"unknown component", head + "  ActiveControl = Nobody\nend\n", false, "Load.dfm(3): unknown component Nobody"},
        {"unknown handler", head + "  OnCreate = FormKreate\nend\n", false, "Load.dfm(3): unknown handler FormKreate"},
        {"handler of another signature", head + "  OnCreate = PanelDown\nend\n", false,
         "Load.dfm(3): handler PanelDown does not fit the event"},
        {"value of another kind", head + "  Left = 'ten'\nend\n", false, "Load.dfm(3): a number expected"},
        {"unknown identifier", head + "  Position = poMiddle\nend\n", false, "Load.dfm(3): unknown value poMiddle"},
        {"unknown colour", head + "  Color = clPuce\nend\n", false, "Load.dfm(3): unknown colour clPuce"},
        {"a set where a value goes", head + "  Font.Style = fsBold\nend\n", false,
         "Load.dfm(3): a set of font styles expected"},
        {"missing end", head + "  object P: TPanel\n", false, "Load.dfm(4): 'end' expected for P"},
        {"missing equals sign", head + "  Left 10\nend\n", false, "Load.dfm(3): '=' expected"},
        {"unterminated string", head + "  Caption = 'abc\nend\n", false, "Load.dfm(3): unterminated string"},
        {"another root class", "object Main: TMain\nend\n", false, "Load.dfm(1): the resource holds a TMain, not a TLoadForm"},
        {"two components of one name", head + "  object P: TPanel\n  end\n  object P: TBevel\n  end\nend\n", false,
         "Load.dfm(5): a second component named P"},
        {"a control inside a picture", head + "  object I: TImage\n    object B: TBevel\n    end\n  end\nend\n", false,
         "Load.dfm(4): B cannot lie inside a component that holds no controls"},
        {"a field without its component", head + "end\n", true,
         "Load.dfm(1): no component Panel1 for the field of TLoadForm"},
        {"a field of another class",
         head + "  object Panel1: TPanel\n  end\n  object Label1: TBevel\n  end\n  object Timer1: TTimer\n  end\nend\n",
         true, "Load.dfm(5): Label1 is not of the class of its field in TLoadForm"},
        {"a missing picture file", head + "  object I: TImage\n    Picture = 'nothere.bmp'\n  end\nend\n", false,
         "Load.dfm(4): "},
    };
    for (const auto& c : cases) {
        // A new form for each case, so that components built before an earlier failure cannot
        // clash with this text; several cases use the name P.
        form = std::make_unique<TLoadForm>(nullptr);
        const std::string error = ErrorOf(c.text, c.fields);
        // An expected text that ends in a space is a prefix: the rest of the message about the
        // missing picture is left open. Finding it with rfind at position 0 means "starts with".
        if (c.error.back() == ' ')
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        else
            EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST_F(LoaderTest, FormResourcesAreFoundInTheModuleByName) {
    // The probe's constructor reads Probe.dfm from the resources embedded in this test program.
    auto probe = std::make_unique<TProbe>(nullptr);
    // The fields are already bound when the constructor returns, with no load called from here.
    ASSERT_TRUE(probe->Box);
    EXPECT_EQ(probe->Box->Hint(), "box hint");
    EXPECT_EQ(probe->Inner->Parent(), probe->Panel1);
    EXPECT_FALSE(probe->Icon()->Empty());  // Icon = 'probe.ico', a file beside the resource
    // No resource has this name, so the load fails whatever the empty binding tables hold.
    FormClassInfo missing{"TLoadForm", "Missing.dfm", {}, {}};
    EXPECT_THROW(LoadFormResource(*form, missing), EResourceError);
}

TEST_F(LoaderTest, CustomPointersComeFromTheModulesCursorFiles) {
    // The name goes without its extension here; the check on "PROBE.CUR" covers the other form.
    win::HCURSOR c = LoadCursorResource("probe");
    ASSERT_TRUE(c);
    const gfx::CursorImage* image = win::CursorImageOf(c);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hotSpot, (gfx::Point{3, 4}));
    EXPECT_TRUE(LoadCursorResource("PROBE.CUR"));  // by its file name too, in any case
    // An unknown pointer name gives null, unlike a missing form resource, which throws.
    EXPECT_EQ(LoadCursorResource("cursor_9"), nullptr);
}

TEST_F(LoaderTest, AlignedControlsShareTheClientAreaInTurn) {
    // Client is stored first and still has to get what the others leave, so the kind of alignment
    // decides before the stored order does. Top2 is stored before Top1 but has the greater Top, 50
    // against 0, and so comes second.
    Load(R"(object LoadForm: TLoadForm
  ClientWidth = 300
  ClientHeight = 200
  object Client: TPanel
    Align = alClient
  end
  object Top2: TPanel
    Top = 50
    Height = 20
    Align = alTop
  end
  object Top1: TPanel
    Top = 0
    Height = 30
    Align = alTop
  end
  object Bottom: TPanel
    Height = 25
    Align = alBottom
  end
  object Left: TPanel
    Width = 40
    Align = alLeft
  end
  object Right: TPanel
    Width = 10
    BevelWidth = 2
    Align = alRight
    object Inside: TPanel
      Align = alClient
    end
  end
end
)");
    // The rectangles are relative to each control's parent, so that of Inside is measured within
    // Right.
    auto rect = [&](const char* name) { return static_cast<TControl*>(form->FindComponent(name))->BoundsRect(); };
    EXPECT_EQ(rect("Top1"), (TRect{0, 0, 300, 30}));  // in the order of their places
    EXPECT_EQ(rect("Top2"), (TRect{0, 30, 300, 50}));
    EXPECT_EQ(rect("Bottom"), (TRect{0, 175, 300, 200}));
    // The sides come after top and bottom: they run from 30 + 20 = 50 down to 200 - 25 = 175.
    EXPECT_EQ(rect("Left"), (TRect{0, 50, 40, 175}));
    EXPECT_EQ(rect("Right"), (TRect{290, 50, 300, 175}));
    EXPECT_EQ(rect("Client"), (TRect{40, 50, 290, 175}));
    // Right is 10 wide and 175 - 50 = 125 high; 2 off each edge leaves 2..8 by 2..123.
    EXPECT_EQ(rect("Inside"), (TRect{2, 2, 8, 123}));  // clear of the raised bevel of width 2
    // A new client size aligns again at once: the right edge of Client becomes 400 - 10 = 390.
    form->SetClientWidth(400);
    EXPECT_EQ(rect("Client"), (TRect{40, 50, 390, 175}));
    // A hidden control gives up its share, so the 20 rows of Top2 go to Client, whose top moves
    // from 50 to 30.
    static_cast<TControl*>(form->FindComponent("Top2"))->Hide();
    EXPECT_EQ(rect("Client"), (TRect{40, 30, 390, 175}));
}

}  // namespace
