/*
 * Builds Qt menus recursively from menu definitions and later trims them by command id. A
 * definition becomes a popup whose command items carry their id as action data, which is how
 * DeleteMenuCommand finds them again. Removal can leave doubled separators and empty submenus, so
 * TidyMenu belongs after the deletions.
 */
#include "mainframe/menubuilding.h"

#include "shell/commandprompt.h"
#include "shell/commandtarget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

QMenu* CreatePopupMenu(const MenuItemDef& popup, QWidget* parent, const CommandItemHook& hook)
{
    auto* menu = new QMenu(popup.text, parent);
    for (const MenuItemDef& item : popup.items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            // The enclosing menu is the submenu's parent, because addMenu() does not take
            // ownership; deleting the top menu thus frees the whole tree.
            menu->addMenu(CreatePopupMenu(item, menu, hook));
        } else {
            QAction* action = menu->addAction(item.text);
            action->setData(item.id);
            ApplyCommandPrompt(*action);
            // The id is already set here, so the hook can read it; calling an empty std::function
            // would throw.
            if (hook)
                hook(action);
        }
    }
    return menu;
}

bool AppendMenuFromResource(QMenuBar* menuBar, unsigned int menuId, const CommandItemHook& hook)
{
    const MenuResource* resource = LoadMenuResource(menuId);
    if (!resource || resource->empty())
        return false;
    menuBar->addMenu(CreatePopupMenu(resource->front(), menuBar, hook));
    return true;
}

bool DeleteMenuCommand(QMenu* menu, unsigned int id)
{
    bool deleted = false;
    // actions() returns a list of its own, so items can be removed and deleted during the loop.
    for (QAction* item : menu->actions()) {
        if (QMenu* submenu = item->menu()) {
            // The recursion stands before the ||, otherwise a first hit would keep later submenus
            // from being searched.
            deleted = DeleteMenuCommand(submenu, id) || deleted;
        } else if (CommandIdOf(item) == id) {
            menu->removeAction(item);
            delete item;
            deleted = true;
        }
    }
    return deleted;
}

void TidyMenu(QMenu* menu)
{
    int position = 0;
    while (position < menu->actions().size()) {
        const QList<QAction*> items = menu->actions();
        QAction* item = items.at(position);
        const bool doubledSeparator =
            IsMenuSeparator(item) && position + 1 < items.size() && IsMenuSeparator(items.at(position + 1));
        const bool emptySubmenu = item->menu() && item->menu()->actions().isEmpty();
        if (doubledSeparator || emptySubmenu) {
            menu->removeAction(item);
            if (emptySubmenu) {
                // The item is the submenu's own menuAction(), so deleting the submenu deletes the
                // item as well.
                delete item->menu();
                // The separator before it may now meet the one after it.
                position = std::max(0, position - 1);
            } else {
                delete item;
            }
            continue;
        }
        ++position;
    }
}

bool IsMenuSeparator(const QAction* item)
{
    return item && item->isSeparator();
}

QMenu* GetMenuBarPopup(const QMenuBar* menuBar, int index)
{
    const QList<QAction*> popups = menuBar->actions();
    return index >= 0 && index < popups.size() ? popups.at(index)->menu() : nullptr;
}

int GetMenuBarPopupCount(const QMenuBar* menuBar)
{
    return menuBar->actions().size();
}
