object CopyForm: TCopyForm
  Left = 224
  Top = 221
  BorderStyle = bsSingle
  BorderIcons = []
  Caption = 'CopyForm'
  ClientWidth = 263
  ClientHeight = 169
  Font.Name = 'MS Sans Serif'
  Font.Color = clBlack
  Font.Height = -11
  OnCreate = FormCreate
  OnActivate = FormActivate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 263
    Height = 169
    Align = alClient
    Caption = ''
    Color = clBlack
    object DirectoryListBox1: TDirectoryListBox
      Left = 8
      Top = 10
      Width = 145
      Height = 98
      Color = clBlack
      ParentFont = False
      Font.Name = 'MS Sans Serif'
      Font.Color = clRed
      Font.Height = -11
      IntegralHeight = True
      ItemHeight = 16
      TabOrder = 0
    end
    object DriveComboBox1: TDriveComboBox
      Left = 8
      Top = 116
      Width = 145
      Height = 19
      Color = clBlack
      ParentFont = False
      Font.Name = 'MS Sans Serif'
      Font.Color = clRed
      Font.Height = -11
      DirList = DirectoryListBox1
      TabOrder = 1
    end
    object Bevel1: TBevel
      Left = 160
      Top = 9
      Width = 97
      Height = 25
    end
    object FileLabel: TLabel
      Left = 162
      Top = 14
      Width = 93
      Height = 13
      AutoSize = False
      Caption = ''
      ParentFont = False
      Font.Name = 'MS Sans Serif'
      Font.Color = clRed
      Font.Height = -11
    end
    object CancelPan: TPanel
      Left = 186
      Top = 82
      Width = 73
      Height = 25
      BevelWidth = 2
      Caption = 'Cancel'
      Color = clBlack
      ParentFont = False
      Font.Name = 'MS Sans Serif'
      Font.Color = clRed
      Font.Height = -11
      OnMouseDown = CancelPanMouseDown
      OnMouseUp = CancelPanMouseUp
    end
    object OkPan: TPanel
      Left = 186
      Top = 110
      Width = 73
      Height = 25
      BevelWidth = 2
      Caption = 'OK'
      Color = clBlack
      ParentFont = False
      Font.Name = 'MS Sans Serif'
      Font.Color = clRed
      Font.Height = -11
      OnMouseDown = OkPanMouseDown
      OnMouseUp = OkPanMouseUp
    end
    object Panel2: TPanel
      Left = 4
      Top = 142
      Width = 255
      Height = 23
      BevelWidth = 2
      Caption = ''
      Color = clBlack
      object W95: TW95Meter
        Left = 4
        Top = 6
        Width = 247
        Height = 11
        SegmentWidth = 4
        SegmentColor = clRed
        BackGroundColor = clBlack
      end
    end
  end
end
