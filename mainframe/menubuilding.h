#pragma once

#include "mainframe/menuresources.h"

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Menus made from menu resources and changed by command id, as the frames change them.

// Hands each command item made to the caller, which connects it to its command.
using CommandItemHook = std::function<void(QAction* item)>;

// A popup menu with the definition's items (submenus included), owned by the parent; every
// command item carries its command id (CommandIdOf) and goes through the hook.
QMenu* CreatePopupMenu(const MenuItemDef& popup, QWidget* parent, const CommandItemHook& hook);

// Appends the first popup of the menu resource, with its title, to the menu bar; false when
// the program has no such menu.
bool AppendMenuFromResource(QMenuBar* menuBar, unsigned int menuId, const CommandItemHook& hook);

// Removes every item with the command id from the menu and its submenus; true when one was
// there.
bool DeleteMenuCommand(QMenu* menu, unsigned int id);

// From the top: a separator right after another separator goes (and the same place is
// looked at again), a submenu left without items goes (and the item before it is looked at
// again, so that the separators around it cannot end up doubled), everything else stays.
void TidyMenu(QMenu* menu);

// A separator or a break.
bool IsMenuSeparator(const QAction* item);

// The popups of the menu bar, left to right.
QMenu* GetMenuBarPopup(const QMenuBar* menuBar, int index);
int GetMenuBarPopupCount(const QMenuBar* menuBar);
