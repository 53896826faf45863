object Form1: TForm1
  Left = 84
  Top = 60
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Caption = 'Tarnwick'
  ClientWidth = 632
  ClientHeight = 453
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  Icon = 'start.ico'
  OnCreate = FormCreate
  OnClose = FormClose
  object Slide: TImage
    Left = 0
    Top = 0
    Width = 39
    Height = 468
    AutoSize = True
    Visible = False
    Picture = 'slide.bmp'
  end
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 632
    Height = 453
    Stretch = True
    Picture = 'start_bg.bmp'
    OnMouseMove = Image1MouseMove
  end
  object Label1: TLabel
    Left = 0
    Top = 0
    Caption = ''
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clWhite
    Font.Height = -19
    Font.Style = [fsBold]
    Transparent = True
    Visible = False
  end
  object Image2: TImage
    Tag = 1
    Left = 24
    Top = 167
    Width = 127
    Height = 75
    Hint = '#1'
    OnClick = Image2Click
  end
  object Image3: TImage
    Tag = 2
    Left = 177
    Top = 167
    Width = 125
    Height = 77
    Hint = '#2'
    OnClick = Image2Click
  end
  object Image4: TImage
    Tag = 3
    Left = 330
    Top = 168
    Width = 129
    Height = 78
    Hint = '#3'
    OnClick = Image2Click
  end
  object Image5: TImage
    Tag = 4
    Left = 484
    Top = 169
    Width = 128
    Height = 75
    Hint = '#4'
    OnClick = Image2Click
  end
  object Label2: TLabel
    Left = 0
    Top = 0
    Caption = ''
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clWhite
    Font.Height = -19
    Font.Style = [fsBold]
    Transparent = True
    Visible = False
  end
  object Image6: TImage
    Left = 160
    Top = 344
    Width = 312
    Height = 64
    Picture = 'infostrip.bmp'
  end
  object PaintBox1: TPaintBox
    Left = 160
    Top = 344
    Width = 312
    Height = 64
    Hint = '**'
    OnMouseMove = PaintBox1MouseMove
    OnPaint = PaintBox1Paint
    OnClick = PaintBox1Click
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 5000
    OnTimer = Timer1Timer
  end
  object Timer3: TTimer
    Enabled = False
    Interval = 50
    OnTimer = Timer3Timer
  end
end
