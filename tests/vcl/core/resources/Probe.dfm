object Probe: TProbe
  Left = 100
  Top = 50
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  ClientWidth = 300
  ClientHeight = 200
  Caption = 'Probe'
  Icon = 'probe.ico'
  Color = clWhite
  OnCreate = FormCreate
  OnMouseDown = LogMouseDown
  OnMouseUp = LogMouseUp
  OnClick = LogClick
  object Panel1: TPanel
    Left = 60
    Top = 40
    Width = 120
    Height = 80
    BevelOuter = bvNone
    Caption = ''
    Color = clNavy
    Hint = 'panel hint'
    OnMouseDown = LogMouseDown
    OnMouseMove = LogMouseMove
    OnMouseUp = LogMouseUp
    OnClick = LogClick
    object Inner: TPaintBox
      Left = 10
      Top = 10
      Width = 40
      Height = 30
      OnPaint = InnerPaint
      OnMouseDown = LogMouseDown
      OnMouseUp = LogMouseUp
    end
    object Spill: TPaintBox
      Left = 100
      Top = 50
      Width = 40
      Height = 40
      OnPaint = SpillPaint
    end
  end
  object Box: TPaintBox
    Left = 10
    Top = 10
    Width = 100
    Height = 60
    Hint = 'box hint'
    OnPaint = BoxPaint
    OnMouseDown = LogMouseDown
    OnMouseMove = LogMouseMove
    OnMouseUp = LogMouseUp
    OnClick = BoxClick
    OnDblClick = LogDblClick
  end
  object Open: TPaintBox
    Left = 220
    Top = 150
    Width = 60
    Height = 40
    OnClick = OpenClick
  end
end
