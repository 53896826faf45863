object ProbeDialog: TProbeDialog
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Position = poScreenCenter
  ClientWidth = 200
  ClientHeight = 100
  Caption = 'Dialog'
  OnCreate = FormCreate
  OnClose = FormClose
  object Next: TPaintBox
    Left = 0
    Top = 0
    Width = 200
    Height = 60
    OnClick = NextClick
  end
  object OkButton: TButton
    Left = 20
    Top = 68
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    TabOrder = 1
  end
  object CancelButton: TButton
    Left = 105
    Top = 68
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 0
  end
end
