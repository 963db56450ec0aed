/*
 * Builds the menu bar of each pane mode and walks bars and popups, so that tests can hold a rule
 * over all the menus without a main frame.
 */
#include "modemenuwalk.h"

#include "mainframe/modemenubar.h"
#include "mainframe/modepanes.h"

#include "shell/commandtarget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Recursive: a menu is visited before its submenus, and each level adds one title to the path, so
// "&File" leads on to "&File > Recent &jobs".
void VisitMenu(const QString& path, const QMenu& menu,
               const std::function<void(const QString& path, const QMenu& menu)>& visit)
{
    visit(path, menu);
    for (const QAction* item : menu.actions()) {
        if (const QMenu* inner = item->menu())
            VisitMenu(path + QStringLiteral(" > ") + item->text(), *inner, visit);
    }
}

} // namespace

std::vector<ModeMenus> EveryModesMenuBars()
{
    std::vector<ModeMenus> modes;
    for (const int mode : kPaneModes)
        modes.push_back({mode, ModeName(mode), std::unique_ptr<QMenuBar>(BuildModeMenuBar(ModeMenuId(mode), mode, true, {}))});
    return modes;
}

void ForEachMenu(const QMenuBar& bar, const std::function<void(const QString& path, const QMenu& menu)>& visit)
{
    for (const QAction* popup : bar.actions()) {
        if (const QMenu* menu = popup->menu())
            VisitMenu(popup->text(), *menu, visit);
    }
}

std::vector<const QAction*> CommandItems(const QMenu& menu)
{
    std::vector<const QAction*> items;
    for (const QAction* item : menu.actions()) {
        // An item that opens a submenu, a separator and an item with command id 0 are left out.
        if (!item->menu() && !item->isSeparator() && CommandIdOf(item) != 0)
            items.push_back(item);
    }
    return items;
}
