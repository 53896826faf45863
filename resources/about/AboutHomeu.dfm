object HomeForm: THomeForm
  Left = 200
  Top = 120
  BorderStyle = bsNone
  BorderIcons = []
  Caption = 'HomeForm'
  ClientWidth = 310
  ClientHeight = 264
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 310
    Height = 219
    BevelOuter = bvRaised
    BevelWidth = 4
    Caption = ''
    object Image1: TImage
      Left = 5
      Top = 4
      Width = 300
      Height = 211
      AutoSize = True
      Picture = 'product.bmp'
    end
    object P1: TPaintBox
      Left = 4
      Top = 4
      Width = 300
      Height = 210
    end
    object Image2: TImage
      Left = 8
      Top = 164
      Width = 41
      Height = 49
      Hint = 'See the whole Tarnwick product line of CD-ROMs.'
      ParentShowHint = False
      ShowHint = True
    end
    object Image3: TImage
      Left = 50
      Top = 164
      Width = 41
      Height = 49
      Hint = 'Tarnwick produces multimedia titles to order.'
      ParentShowHint = False
      ShowHint = True
    end
    object Image4: TImage
      Left = 92
      Top = 164
      Width = 41
      Height = 49
      Hint = 'Let Tarnwick digitise your videos and photographs.'
      ParentShowHint = False
      ShowHint = True
    end
    object Image5: TImage
      Left = 135
      Top = 164
      Width = 41
      Height = 49
      Hint = 'Links to other good places on the web.'
      ParentShowHint = False
      ShowHint = True
    end
    object Image6: TImage
      Left = 178
      Top = 164
      Width = 41
      Height = 49
      Hint = 'Read more about Tarnwick.'
      ParentShowHint = False
      ShowHint = True
    end
    object Image7: TImage
      Left = 220
      Top = 164
      Width = 41
      Height = 49
      Hint = 'Order our CDs directly over the Internet.'
      ParentShowHint = False
      ShowHint = True
    end
    object Image8: TImage
      Left = 262
      Top = 164
      Width = 41
      Height = 49
      Hint = 'Send us your comments and suggestions by mail.'
      ParentShowHint = False
      ShowHint = True
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 222
    Width = 310
    Height = 41
    BevelOuter = bvRaised
    BevelWidth = 4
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
      Glyph = 'ok_glyph2.bmp'
      NumGlyphs = 2
      TabOrder = 0
      OnClick = BitBtn1Click
    end
  end
end
