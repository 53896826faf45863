object HomeForm: THomeForm
  Left = 164
  Top = 104
  BorderStyle = bsNone
  BorderIcons = []
  Caption = 'HomeForm'
  ClientWidth = 312
  ClientHeight = 271
  Position = poScreenCenter
  Font.Name = 'System'
  Font.Color = clBlack
  Font.Height = -13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 311
    Height = 229
    BevelWidth = 4
    BorderStyle = bsSingle
    Caption = ''
    object Image1: TImage
      Left = 5
      Top = 4
      Width = 300
      Height = 220
      AutoSize = True
      Picture = 'home_pic.bmp'
      OnMouseMove = Image1MouseMove
    end
    object PaintBox1: TPaintBox
      Left = 12
      Top = 38
      Width = 287
      Height = 37
      OnMouseMove = PaintBox1MouseMove
      OnClick = PaintBox1Click
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 230
    Width = 310
    Height = 41
    BevelWidth = 4
    BorderStyle = bsSingle
    Caption = ''
    object BitBtn1: TBitBtn
      Left = 108
      Top = 6
      Width = 89
      Height = 29
      Caption = 'OK'
      ParentFont = False
      Font.Name = 'MS Sans Serif'
      Font.Color = clBlack
      Font.Height = -11
      ModalResult = 1
      Glyph = 'ok_glyph.bmp'
      NumGlyphs = 2
      TabOrder = 0
      OnClick = BitBtn1Click
    end
  end
end
