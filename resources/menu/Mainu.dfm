object Main: TMain
  Left = 84
  Top = 60
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Main'
  ClientWidth = 632
  ClientHeight = 453
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  Icon = 'levmenu.ico'
  OnCreate = FormCreate
  OnClose = FormClose
  object Image2: TImage
    Left = 0
    Top = 0
    Width = 632
    Height = 453
    AutoSize = True
    Picture = 'main_bg.bmp'
    OnMouseMove = Image2MouseMove
  end
  object Bevel2: TBevel
    Left = 8
    Top = 386
    Width = 331
    Height = 25
    Shape = bsBox
    Style = bsLowered
  end
  object HintLabel: TLabel
    Left = 10
    Top = 388
    Width = 327
    Height = 23
    AutoSize = False
    Alignment = taCenter
    Caption = ''
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clWhite
    Font.Height = -16
    Transparent = True
    OnMouseMove = Image2MouseMove
  end
  object MenuHg: TImage
    Left = 588
    Top = 14
    Width = 340
    Height = 30
    AutoSize = True
    Visible = False
    Picture = 'menu_hg.bmp'
  end
  object MenuDn: TImage
    Left = 588
    Top = 46
    Width = 340
    Height = 30
    AutoSize = True
    Visible = False
    Picture = 'menu_dn.bmp'
  end
  object MediaPlayer1: TMediaPlayer
    Left = 588
    Top = 78
    Width = 253
    Height = 30
    DeviceType = dtWaveAudio
    AutoOpen = False
    Visible = False
  end
  object Panel1: TPanel
    Left = 8
    Top = 414
    Width = 249
    Height = 31
    Caption = ''
    Color = clNavy
    object MenuUp: TImage
      Left = -83
      Top = 1
      Width = 340
      Height = 30
      AutoSize = True
      Picture = 'menu_up.bmp'
    end
    object HelpBox: TPaintBox
      Left = -80
      Top = 2
      Width = 80
      Height = 28
      Tag = 1
      Hint = 'HELP'
      OnMouseMove = HelpBoxMouseMove
      OnMouseDown = HelpBoxMouseDown
      OnMouseUp = HelpBoxMouseUp
    end
    object AboutBox: TPaintBox
      Left = 0
      Top = 2
      Width = 101
      Height = 28
      Tag = 2
      Hint = 'ABOU'
      OnMouseMove = HelpBoxMouseMove
      OnMouseDown = HelpBoxMouseDown
      OnMouseUp = HelpBoxMouseUp
    end
    object InfoBox: TPaintBox
      Left = 102
      Top = 2
      Width = 71
      Height = 28
      Tag = 3
      Hint = 'READ'
      OnMouseMove = HelpBoxMouseMove
      OnMouseDown = HelpBoxMouseDown
      OnMouseUp = HelpBoxMouseUp
    end
    object ExitBox: TPaintBox
      Left = 174
      Top = 2
      Width = 69
      Height = 28
      Tag = 4
      Hint = 'EXIT'
      OnMouseMove = HelpBoxMouseMove
      OnMouseDown = HelpBoxMouseDown
      OnMouseUp = HelpBoxMouseUp
    end
  end
  object Lev1: TPanel
    Left = 14
    Top = 14
    Width = 154
    Height = 68
    Tag = 1
    BevelOuter = bvRaised
    BevelWidth = 1
    Caption = ''
    Color = clBlack
    object img1: TImage
      Left = 2
      Top = 2
      Width = 150
      Height = 64
      Tag = 1
      Picture = 'game1.bmp'
      OnMouseDown = img1MouseDown
      OnMouseUp = img1MouseUp
    end
  end
  object Lev2: TPanel
    Left = 14
    Top = 88
    Width = 154
    Height = 68
    Tag = 2
    BevelOuter = bvRaised
    BevelWidth = 1
    Caption = ''
    Color = clBlack
    object img2: TImage
      Left = 2
      Top = 2
      Width = 150
      Height = 64
      Tag = 2
      Picture = 'game2.bmp'
      OnMouseDown = img1MouseDown
      OnMouseUp = img1MouseUp
    end
  end
  object Lev3: TPanel
    Left = 14
    Top = 162
    Width = 154
    Height = 68
    Tag = 3
    BevelOuter = bvRaised
    BevelWidth = 1
    Caption = ''
    Color = clBlack
    object img3: TImage
      Left = 2
      Top = 2
      Width = 150
      Height = 64
      Tag = 3
      Picture = 'game3.bmp'
      OnMouseDown = img1MouseDown
      OnMouseUp = img1MouseUp
    end
  end
  object Lev4: TPanel
    Left = 14
    Top = 236
    Width = 154
    Height = 68
    Tag = 4
    BevelOuter = bvRaised
    BevelWidth = 1
    Caption = ''
    Color = clBlack
    object img4: TImage
      Left = 2
      Top = 2
      Width = 150
      Height = 64
      Tag = 4
      Picture = 'game4.bmp'
      OnMouseDown = img1MouseDown
      OnMouseUp = img1MouseUp
    end
  end
  object Lev5: TPanel
    Left = 14
    Top = 310
    Width = 154
    Height = 68
    Tag = 5
    BevelOuter = bvRaised
    BevelWidth = 1
    Caption = ''
    Color = clBlack
    object img5: TImage
      Left = 2
      Top = 2
      Width = 150
      Height = 64
      Tag = 5
      Picture = 'game5.bmp'
      OnMouseDown = img1MouseDown
      OnMouseUp = img1MouseUp
    end
  end
  object LevelList: TListBox
    Left = 182
    Top = 199
    Width = 153
    Height = 178
    Color = clBlack
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clRed
    Font.Height = -13
    Font.Style = [fsBold]
    ItemHeight = 16
    IntegralHeight = True
    Items.Strings = (
        'ACTMAN.MAP'
        'SCG13EA.MAP'
        'ARMAGDN.MAP'
        'ASSASSIN.MAP'
        'BACKFL~1.MAP'
        'BETRAYAL.MAP'
        'CHEMBROS.MAP'
        'SCG13EA.MAP'
        'DIE~1.MAP'
        'SCG01EA.MAP'
        'ESCAPE.MAP'
        'FORTRESS.MAP'
        'SCG13EA.MAP'
        'HIGHLAND.MAP'
        'SCG15EB.MAP'
        'MHQ.MAP'
        'FORCE1.MAP'
        'FORCE2.MAP'
        'REDLIGHT.MAP'
        'R_CY.MAP'
        'SCG11EA.MAP'
        'SUB.MAP'
        'FOREST.MAP'
        'INFILT.MAP'
        'TBNIGHTM.MAP'
        'SCG11EA.MAP'
        'SCG12EA.MAP'
        'SCG13EA.MAP'
        'VILL.MAP'
        'SCG15EC.MAP'
        'SCG15EC.MAP'
        'CHOPPERS.MAP'
        'COVERTOP.MAP'
        'COLDLATH.MAP'
        'HEXANTSD.MAP'
        'SCG13EA.MAP'
        'SCB13EB.MAP'
        'SCB13EB.MAP'
        'HELL.MAP')
    OnClick = LevelListClick
  end
  object TextBox: TMemo
    Left = 348
    Top = 199
    Width = 269
    Height = 178
    Color = clBlack
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clRed
    Font.Height = -13
    Font.Style = [fsBold]
    ReadOnly = True
    ScrollBars = ssBoth
    Visible = False
  end
  object CopyPanel: TPanel
    Left = 348
    Top = 386
    Width = 73
    Height = 25
    BevelWidth = 2
    Caption = 'Copy'
    Color = clBlack
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clRed
    Font.Height = -11
    Visible = False
    OnMouseDown = CopyPanelMouseDown
    OnMouseUp = CopyPanelMouseUp
  end
end
