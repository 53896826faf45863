object Form2: TForm2
  Left = 163
  Top = 188
  BorderStyle = bsSingle
  BorderIcons = []
  Caption = 'Tarnwick'
  ClientWidth = 313
  ClientHeight = 77
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  Icon = 'start.ico'
  OnCreate = FormCreate
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 313
    Height = 77
    Align = alClient
    Stretch = True
    Picture = 'start_splash.bmp'
  end
  object Label1: TLabel
    AutoSize = False
    Left = 0
    Top = 34
    Width = 313
    Height = 43
    Alignment = taCenter
    Caption = 'Loading program...'
    ParentFont = False
    Font.Name = 'MS Sans Serif'
    Font.Color = clYellow
    Font.Height = -32
    Transparent = True
    Visible = False
  end
  object Timer1: TTimer
    Interval = 5000
    OnTimer = Timer1Timer
  end
end
