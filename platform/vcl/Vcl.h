// The whole class library, for the system's units.
#pragma once

#include "Buttons.h"
#include "Classes.h"
#include "Controls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FileCtrl.h"
#include "FormLoader.h"
#include "Forms.h"
#include "Graphics.h"
#include "IniFiles.h"
#include "MPlayer.h"
#include "PropValues.h"
#include "Resources.h"
#include "StdCtrls.h"
#include "SysUtils.h"
