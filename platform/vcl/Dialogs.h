// Message boxes: forms of the class library, centred on the screen, with their own modal loop.
#pragma once

#include <string>

#include "Forms.h"

namespace vcl {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };
using TMsgDlgButtons = unsigned;

// Caption by type ("Error" for mtError), the type's icon (stop for errors), the buttons; returns
// the modal result of the button pressed.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
// A box with the given caption; icon by type.
int MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons);

// Tests watch the boxes: every box shown is reported with its caption and text.
struct ShownBox {
    std::string caption, text;
    TMsgDlgType type;
};
using BoxObserver = std::function<void(const ShownBox&)>;
void SetBoxObserver(BoxObserver o);

}  // namespace vcl
