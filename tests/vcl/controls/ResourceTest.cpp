// The stored properties of every control, read from a form resource, and their errors.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "HeadlessBackend.h"

using namespace vcl;

namespace controls_test {
namespace {

// Loads one form text holding many kinds of control and checks that the stored values arrive, then
// feeds in faulty texts and checks the errors. The form class offers a table of names, through
// which LoadFormText connects objects in the text to member pointers and event names to methods.
// An object or handler added to kAll therefore needs a member and an entry in Info to be reached
// from the tests. The fixture sets up the backend and module around a fresh form for each test.
class TAllForm : public TForm {
public:
    explicit TAllForm(TComponent* owner) : TForm(owner) {}
    static const FormClassInfo& Info() {
        // The table is built on the first call and lives until the program ends, so the returned
        // reference stays valid.
        static const FormClassInfo info{
            "TAllForm",
            "All.dfm",
            {Field("Image1", &TAllForm::Image1), Field("Label1", &TAllForm::Label1), Field("List1", &TAllForm::List1),
             Field("Memo1", &TAllForm::Memo1), Field("Panel1", &TAllForm::Panel1), Field("Bevel1", &TAllForm::Bevel1),
             Field("Timer1", &TAllForm::Timer1), Field("Box1", &TAllForm::Box1), Field("Btn1", &TAllForm::Btn1),
             Field("Button1", &TAllForm::Button1), Field("Player1", &TAllForm::Player1),
             Field("DriveComboBox1", &TAllForm::DriveComboBox1), Field("DirectoryListBox1", &TAllForm::DirectoryListBox1)},
            {Handler("Tick", &TAllForm::Tick), Handler("BoxPaint", &TAllForm::BoxPaint)}};
        return info;
    }
    // The pointers start as null and are filled in by loading, matched by the names given in Info.
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TListBox* List1 = nullptr;
    TMemo* Memo1 = nullptr;
    TPanel* Panel1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TTimer* Timer1 = nullptr;
    TPaintBox* Box1 = nullptr;
    TBitBtn* Btn1 = nullptr;
    // The text makes this object a TBitBtn, so loading has to accept an object whose class is not
    // exactly that of the field.
    TButton* Button1 = nullptr;
    TMediaPlayer* Player1 = nullptr;
    TDriveComboBox* DriveComboBox1 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    int ticks = 0, paints = 0;
    void Tick(TObject*) { ++ticks; }
    void BoxPaint(TObject*) { ++paints; }
};

// The order of entries matters to the tests. DriveComboBox1 refers to DirectoryListBox1 before
// that object appears, so the reference can be settled only after reading on. Height of List1
// comes before ItemHeight and IntegralHeight, so its final height cannot be worked out when Height
// is read.
const char* const kAll = R"(object AllForm: TAllForm
  ClientWidth = 400
  ClientHeight = 300
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 10
    Height = 10
    AutoSize = True
    Picture = 'halves.bmp'
    Stretch = True
  end
  object Label1: TLabel
    Left = 10
    Top = 100
    Width = 120
    Height = 23
    AutoSize = False
    Alignment = taCenter
    Transparent = True
    Caption = 'Levels for Command && Conquer'
  end
  object Panel1: TPanel
    Left = 8
    Top = 150
    Width = 73
    Height = 25
    BevelOuter = bvLowered
    BevelWidth = 2
    BorderStyle = bsSingle
    Caption = 'Copy'
    object Box1: TPaintBox
      Left = 1
      Top = 1
      Width = 20
      Height = 20
      OnPaint = BoxPaint
    end
  end
  object List1: TListBox
    Left = 182
    Top = 10
    Width = 153
    Height = 178
    ItemHeight = 16
    IntegralHeight = True
    Items.Strings = (
      'ACTMAN.MAP'
      'SCG13EA.MAP')
  end
  object Memo1: TMemo
    Left = 10
    Top = 200
    Width = 100
    Height = 60
    ReadOnly = True
    ScrollBars = ssBoth
    Lines.Strings = (
      'one'
      'two')
  end
  object Bevel1: TBevel
    Left = 160
    Top = 9
    Width = 97
    Height = 25
    Shape = bsFrame
    Style = bsRaised
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 200
    OnTimer = Tick
  end
  object Btn1: TBitBtn
    Left = 108
    Top = 6
    Width = 89
    Height = 29
    Caption = 'OK'
    ModalResult = 1
    Glyph = 'check.bmp'
    NumGlyphs = 2
  end
  object Button1: TBitBtn
    Left = 200
    Top = 250
    Kind = bkCancel
  end
  object Player1: TMediaPlayer
    DeviceType = dtWaveAudio
    FileName = 'E:\INSTALL\UP.WAV'
    AutoOpen = False
    Visible = False
  end
  object DriveComboBox1: TDriveComboBox
    Left = 8
    Top = 116
    DirList = DirectoryListBox1
  end
  object DirectoryListBox1: TDirectoryListBox
    Left = 8
    Top = 10
  end
end
)";

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is installed first, then the code page is declared and the module started,
        // and the form is built last. TearDown goes the other way and destroys the form while the
        // module is still up.
        win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
        dos::DeclareCodePage(1252);
        InitModule();
        form = std::make_unique<TAllForm>(nullptr);
    }
    void TearDown() override {
        form.reset();
        DoneModule();
    }
    // Loads the text into the current form and returns the error message, or "no error" if loading
    // went through. Exceptions of other types are not caught and fail the test. A failed load may
    // leave some objects behind in the form, so a caller that loads again makes a new form first.
    std::string ErrorOf(const std::string& text) {
        try {
            LoadFormText(*form, TAllForm::Info(), text, "All.dfm");
        } catch (const EResourceError& e) {
            return e.Message();
        }
        return "no error";
    }
    std::unique_ptr<TAllForm> form;
};

TEST_F(ResourceTest, EveryStoredPropertyReachesItsControl) {
    // An assertion is needed here, since the checks below follow pointers that stay null if
    // loading fails.
    ASSERT_NO_THROW(LoadFormText(*form, TAllForm::Info(), kAll, "All.dfm"));
    TAllForm& f = *form;
    EXPECT_EQ(f.Image1->Width(), 40);  // sized to its picture
    EXPECT_TRUE(f.Image1->Stretch());
    // With AutoSize off the stored width stands, although the caption has another width of its
    // own.
    EXPECT_EQ(f.Label1->Width(), 120);
    EXPECT_EQ(f.Label1->Alignment(), taCenter);
    EXPECT_TRUE(f.Label1->Transparent());
    EXPECT_EQ(f.Label1->DisplayText(), "Levels for Command & Conquer");
    EXPECT_EQ(f.Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(f.Panel1->BevelWidth(), 2);
    EXPECT_EQ(f.Panel1->BorderStyle(), bsSingle);
    EXPECT_EQ(f.Panel1->Caption(), "Copy");
    // The text gives the name BoxPaint, which is looked up among the handlers in Info.
    EXPECT_TRUE(f.Box1->OnPaint != nullptr);
    EXPECT_EQ(f.List1->Items()->Count(), 2);
    EXPECT_EQ(f.List1->ItemHeight(), 16);
    // Of the stored 178 pixels the border takes 4, and the remaining 174 hold ten entries of 16,
    // so the height becomes 164.
    EXPECT_EQ(f.List1->Height(), 4 + 10 * 16);  // whole entries once loaded
    EXPECT_TRUE(f.Memo1->ReadOnly());
    EXPECT_EQ(f.Memo1->ScrollBars(), ssBoth);
    EXPECT_EQ(f.Memo1->Lines()->Get(1), "two");
    EXPECT_EQ(f.Bevel1->Shape(), bsFrame);
    EXPECT_EQ(f.Bevel1->Style(), bsRaised);
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 200u);
    // A timer that is not enabled holds no system timer, which shows as id 0.
    EXPECT_EQ(f.Timer1->Id(), 0u);
    EXPECT_EQ(f.Btn1->ModalResult(), mrOk);
    EXPECT_EQ(f.Btn1->NumGlyphs(), 2);
    // This is the width of the whole bitmap. With NumGlyphs at 2 it holds two pictures of 18
    // pixels side by side.
    EXPECT_EQ(f.Btn1->Glyph()->Width(), 36);
    // Neither the caption nor the modal result of Button1 is stored; both follow from Kind =
    // bkCancel.
    EXPECT_EQ(f.Button1->Caption(), "Cancel");
    EXPECT_EQ(f.Button1->ModalResult(), mrCancel);
    EXPECT_EQ(f.Player1->DeviceType(), dtWaveAudio);
    EXPECT_EQ(f.Player1->FileName(), "E:\\INSTALL\\UP.WAV");
    // AutoOpen is False, so loading the file name does not try to open the file.
    EXPECT_FALSE(f.Player1->IsOpen());
    EXPECT_EQ(f.DriveComboBox1->DirList(), f.DirectoryListBox1);  // named before it was read
}

TEST_F(ResourceTest, AMissingPictureOrAWrongValueIsAnErrorWithTheLine) {
    // The faulty value stands on the third line, and the message must carry that number along with
    // the form file and the picture name.
    const std::string picture = "object AllForm: TAllForm\n  object Image1: TImage\n    Picture = 'none.bmp'\n  end\nend\n";
    const std::string e1 = ErrorOf(picture);
    EXPECT_NE(e1.find("All.dfm"), std::string::npos) << e1;
    EXPECT_NE(e1.find("3"), std::string::npos) << e1;
    EXPECT_NE(e1.find("none.bmp"), std::string::npos) << e1;
    form = std::make_unique<TAllForm>(nullptr);
    const std::string bars = "object AllForm: TAllForm\n  object Memo1: TMemo\n    ScrollBars = ssDiagonal\n  end\nend\n";
    EXPECT_NE(ErrorOf(bars).find("ssDiagonal"), std::string::npos);
    form = std::make_unique<TAllForm>(nullptr);
    // Nobody is a well-formed name that matches no object in the text, so the error can only come
    // from looking the reference up.
    const std::string list = "object AllForm: TAllForm\n  object DriveComboBox1: TDriveComboBox\n    DirList = Nobody\n  end\nend\n";
    EXPECT_NE(ErrorOf(list), "no error");
}

}  // namespace
}  // namespace controls_test
