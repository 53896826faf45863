object Splash: TSplash
  Left = 163
  Top = 188
  BorderStyle = bsSingle
  BorderIcons = []
  Caption = 'Tarnwick'
  ClientWidth = 313
  ClientHeight = 77
  Color = clWhite
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  Icon = 'levmenu.ico'
  OnCreate = FormCreate
  OnActivate = FormActivate
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 313
    Height = 77
    Align = alClient
    Stretch = True
    Picture = 'splash.bmp'
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 5000
    OnTimer = Timer1Timer
  end
end
