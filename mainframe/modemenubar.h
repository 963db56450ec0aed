#pragma once

#include "mainframe/menubuilding.h"

class QMenuBar;

// The menu bar of a mode as the main frame shows it: the menus of the menu resource, the File
// menu fitted to the job types, the chroma-key menu in the images mode, then the Mode menu
// (without the orders, which have no pane) and the Help menu (without the quick start when
// its file is missing). Each command item goes through the hook; the caller owns the bar.
QMenuBar* BuildModeMenuBar(unsigned int menuId, int mode, bool quickStartPresent, const CommandItemHook& hook);
