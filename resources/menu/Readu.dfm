object Readform: TReadform
  Left = 102
  Top = 101
  BorderStyle = bsDialog
  BorderIcons = []
  Caption = 'Info'
  ClientWidth = 427
  ClientHeight = 277
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  OnActivate = FormActivate
  OnMouseMove = FormMouseMove
  object OK_Up: TImage
    Left = 10
    Top = 244
    Width = 50
    Height = 30
    AutoSize = True
    Visible = False
    Picture = 'ok_up.bmp'
  end
  object OK_Hg: TImage
    Left = 64
    Top = 244
    Width = 50
    Height = 30
    AutoSize = True
    Visible = False
    Picture = 'ok_hg.bmp'
  end
  object OK_Dn: TImage
    Left = 118
    Top = 244
    Width = 50
    Height = 30
    AutoSize = True
    Visible = False
    Picture = 'ok_dn.bmp'
  end
  object Memo1: TMemo
    Left = 0
    Top = 0
    Width = 427
    Height = 237
    Align = alTop
    ScrollBars = ssVertical
    TabOrder = 0
    Lines.Strings = (
        '----------------------------------------------------------------------'
        'Welcome to Gloomfall from TARNWICK.'
        'Please read ALL of this text !!!!'
        '----------------------------------------------------------------------'
        ''
        'The menusystem on this CD-ROM runs under Windows 3.x and'
        'Windows 95.'
        ''
        'Under Windows 95, the menu starts when you insert the CD'
        'into your CD-ROM drive.'
        ''
        'Under Windows 3.x, run START.EXE from Program Manager.'
        'Select RUN and type D:\START.EXE - If your CD-ROM drive'
        'has a different driveletter from ''D'', then substitute ''D'' with'
        'your CD-ROM driveletter.'
        ''
        'If you have troubles running the menusystem, you can'
        'find all the levels in subdirectories under'
        '        \LEVELS'
        ''
        'We would like to hear what you think of this CD. If you have'
        'comments, ideas or levels of your own that you would like to'
        'see on one of our next CDs, please send them to TARNWICK by'
        'e-mail:'
        '        info@tarnwick.example'
        ''
        'News about our CDs, updates and more levels for your favourite'
        'games are waiting for you on the TARNWICK home page on the'
        'World Wide Web. Please visit us at:'
        '        http://www.tarnwick.example'
        ''
        'Have fun with the CD.'
        'The TARNWICK team, Denmark'
        ''
        '------------------------------------------------------------------------'
        'The menusystem on this CD-ROM is Copyright (C) 1996 TARNWICK.'
        'All rights reserved.'
        '------------------------------------------------------------------------'
        ''
        'Command & Conquer is a trademark of Westwood Studios.'
        'Descent II is a trademark of Parallax Software.'
        'Doom II is a trademark of id Software.'
        'Duke Nukem 3D is a trademark of 3D Realms Entertainment.'
        'Warcraft II is a trademark of Blizzard Entertainment.'
        ''
        '------------------------------------------------------------------------'
        'DISCLAIMER :'
        '------------------------------------------------------------------------'
        ''
        'The files on this CD have been collected with great care from'
        'public sources such as bulletin boards, the Internet and the'
        'authors themselves. TARNWICK cannot be held responsible for'
        'files on this CD whose owners do not allow their free'
        'distribution. If you find such a file, please report it to'
        'TARNWICK with the name of the CD and the name, date and size'
        'of the file. The file will then be removed from the next'
        'pressing of the CD and from the TARNWICK software archives.'
        ''
        'All programs on this CD have been scanned for viruses with the'
        'latest virus scanners available when the CD was made. No virus'
        'scanner can find a virus that has not yet been discovered, so'
        'we advise you to check new files with your own virus scanner'
        'as well, and to keep your virus scanner up to date.'
        'Virus scanners are updated several times a year.'
        ''
        'TARNWICK cannot be held responsible for any damage, loss of data'
        'or other harm caused by the software or the files on this CD,'
        'viruses included. You use the software and the files on this'
        'CD at your own risk. Please make a backup copy of your data'
        'before you install new software.'
        ''
        'Thank for your support.'
        ''
        'TARNWICK, 1996'
        '')
  end
  object Button1: TButton
    Left = 408
    Top = 245
    Width = 81
    Height = 25
    Caption = 'OK'
    TabOrder = 1
    Visible = False
    OnClick = Button1Click
  end
  object Panel1: TPanel
    Left = 182
    Top = 240
    Width = 49
    Height = 33
    BevelOuter = bvLowered
    Caption = ''
    TabOrder = 2
    object Image1: TImage
      Left = 1
      Top = 1
      Width = 46
      Height = 30
      Picture = 'ok_up.bmp'
    end
    object OkBox: TPaintBox
      Left = 1
      Top = 1
      Width = 46
      Height = 30
      OnMouseMove = OkBoxMouseMove
      OnMouseDown = OkBoxMouseDown
      OnMouseUp = OkBoxMouseUp
    end
  end
end
