/*
 * Builds a mode's menu bar from the popups registered under a menu number, then appends the menus
 * the frame adds itself. Items are removed only after the menus are in place, and the menus to
 * trim are found by counting from the right end. A number without a resource adds no popups of its
 * own, but the later steps still run.
 */
#include "mainframe/modemenubar.h"

#include "mainframe/commandids.h"
#include "mainframe/mainframebase.h"
#include "mainframe/menuresources.h"
#include "mainframe/modepanes.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QMenuBar* BuildModeMenuBar(unsigned int menuId, int mode, bool quickStartPresent, const CommandItemHook& hook)
{
    auto* menuBar = new QMenuBar;
    menuBar->setNativeMenuBar(false);
    if (const MenuResource* menu = LoadMenuResource(menuId)) {
        for (const MenuItemDef& popup : *menu)
            menuBar->addMenu(CreatePopupMenu(popup, menuBar, hook));
    }
    CMainFrame_base::SetupFileMenu(menuBar);
    if (mode == kModeImages)
        AppendMenuFromResource(menuBar, IDR_CHROMA_KEY_MENU, hook);
    AppendMenuFromResource(menuBar, IDR_MODE_MENU, hook);
    AppendMenuFromResource(menuBar, IDR_HELP_MENU, hook);
    // Mode and Help were appended last, so counting from the end finds them with or without the
    // chroma-key menu: on a bar of seven popups they are 5 and 6.
    if (QMenu* modeMenu = GetMenuBarPopup(menuBar, GetMenuBarPopupCount(menuBar) - 2))
        DeleteMenuCommand(modeMenu, ID_MODE_ORDERS);
    // Without the quick-start file its item goes, and a separator it leaves at the top.
    QMenu* helpMenu = GetMenuBarPopup(menuBar, GetMenuBarPopupCount(menuBar) - 1);
    if (!quickStartPresent && helpMenu && DeleteMenuCommand(helpMenu, ID_HELP_QUICK_START)
        && !helpMenu->actions().isEmpty() && IsMenuSeparator(helpMenu->actions().front())) {
        QAction* separator = helpMenu->actions().front();
        // removeAction only detaches the action from the menu; the delete is what frees it.
        helpMenu->removeAction(separator);
        delete separator;
    }
    return menuBar;
}
