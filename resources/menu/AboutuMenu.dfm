object Form3: TForm3
  Left = 188
  Top = 111
  BorderStyle = bsSingle
  BorderIcons = []
  Caption = 'Tarnwick'
  ClientWidth = 424
  ClientHeight = 337
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  OnCreate = FormCreate
  OnActivate = FormActivate
  object Label1: TLabel
    AutoSize = False
    Left = 0
    Top = 8
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'Tarnwick is one of Europes biggest producers'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label2: TLabel
    AutoSize = False
    Left = 2
    Top = 30
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'of Shareware CD-ROM. We will only make'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label3: TLabel
    AutoSize = False
    Left = 0
    Top = 52
    Width = 423
    Height = 23
    Alignment = taCenter
    Caption = 'products of the best quality, and therefore we are'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label4: TLabel
    AutoSize = False
    Left = 2
    Top = 74
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'constantly trying to improve our products.'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label5: TLabel
    AutoSize = False
    Left = 2
    Top = 100
    Width = 419
    Height = 23
    Alignment = taCenter
    Caption = 'Tarnwick also produce high-quality Multimedia'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label6: TLabel
    AutoSize = False
    Left = 2
    Top = 122
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'products, and other CD-ROM products.'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label7: TLabel
    AutoSize = False
    Left = 2
    Top = 144
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'If you have any coments or suggestions, you can'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label8: TLabel
    AutoSize = False
    Left = 2
    Top = 166
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'contact us via e-mail : info@tarnwick.example'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label9: TLabel
    AutoSize = False
    Left = 2
    Top = 188
    Width = 421
    Height = 23
    Alignment = taCenter
    Caption = 'or on Fax: +45 70 00 00 00'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object Label10: TLabel
    AutoSize = False
    Left = 2
    Top = 222
    Width = 417
    Height = 23
    Alignment = taCenter
    Caption = 'Thank you for your support.'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
    Transparent = True
  end
  object FlagImage: TImage
    Left = 0
    Top = 0
    Width = 425
    Height = 102
    AutoSize = True
    Visible = False
    Picture = 'flags.bmp'
  end
  object HomeImage: TImage
    Left = 0
    Top = 110
    Width = 360
    Height = 40
    AutoSize = True
    Visible = False
    Picture = 'homebtn.bmp'
  end
  object BotPanel: TPanel
    Left = 0
    Top = 302
    Width = 423
    Height = 35
    Caption = ''
    object ImageStart: TImage
      Left = 1
      Top = 1
      Width = 421
      Height = 33
      Align = alClient
      Picture = 'aboutbar.bmp'
      OnMouseMove = Image1MouseMove
    end
    object DenBox: TPaintBox
      Tag = 1
      Left = 16
      Top = 1
      Width = 43
      Height = 32
      OnMouseMove = DenBoxMouseMove
      OnMouseDown = DenBoxMouseDown
      OnMouseUp = DenBoxMouseUp
    end
    object GbrBox: TPaintBox
      Tag = 2
      Left = 76
      Top = 1
      Width = 43
      Height = 32
      OnMouseMove = DenBoxMouseMove
      OnMouseDown = DenBoxMouseDown
      OnMouseUp = DenBoxMouseUp
    end
    object GerBox: TPaintBox
      Tag = 3
      Left = 139
      Top = 1
      Width = 43
      Height = 32
      OnMouseMove = DenBoxMouseMove
      OnMouseDown = DenBoxMouseDown
      OnMouseUp = DenBoxMouseUp
    end
    object PolBox: TPaintBox
      Tag = 4
      Left = 202
      Top = 1
      Width = 43
      Height = 32
      OnMouseMove = DenBoxMouseMove
      OnMouseDown = DenBoxMouseDown
      OnMouseUp = DenBoxMouseUp
    end
    object OkBox: TPaintBox
      Tag = 5
      Left = 369
      Top = 1
      Width = 43
      Height = 32
      OnMouseMove = DenBoxMouseMove
      OnMouseDown = DenBoxMouseDown
      OnMouseUp = DenBoxMouseUp
    end
  end
  object Panel1: TPanel
    Left = 146
    Top = 252
    Width = 125
    Height = 45
    BevelOuter = bvRaised
    BevelWidth = 2
    Caption = ''
    object Image2: TImage
      Left = 2
      Top = 2
      Width = 120
      Height = 40
      Picture = 'home_normal.bmp'
    end
    object HomeBox: TPaintBox
      Tag = 6
      Left = 2
      Top = 2
      Width = 120
      Height = 40
      OnMouseMove = DenBoxMouseMove
      OnMouseDown = DenBoxMouseDown
      OnMouseUp = DenBoxMouseUp
    end
  end
end
