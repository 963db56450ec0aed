/*
 * Builds one menu bar per pane mode and lets callers walk it. EveryModeMenuBar fills the bars from
 * the menu resources, and the caller owns them. ForEachPopup then visits popups and submenus,
 * whose own commands CommandItems picks out.
 */
#include "menuwalk.h"

#include "mainframe/menubuilding.h"
#include "mainframe/menuresources.h"
#include "mainframe/modepanes.h"

#include "shell/commandtarget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

void Append(QMenuBar& bar, unsigned int resource)
{
    // A resource without a menu adds nothing.
    if (const MenuResource* menu = LoadMenuResource(resource)) {
        for (const MenuItemDef& popup : *menu)
            bar.addMenu(CreatePopupMenu(popup, &bar, nullptr));
    }
}

void VisitPopup(const QMenu& popup, const QString& path,
                const std::function<void(const QMenu& popup, const QString& path)>& visit)
{
    // A popup is visited before its submenus, whose path grows by their title, as in "A > B".
    visit(popup, path);
    for (const QAction* item : popup.actions()) {
        if (const QMenu* submenu = item->menu())
            VisitPopup(*submenu, path + QStringLiteral(" > ") + submenu->title(), visit);
    }
}

} // namespace

std::vector<ModeMenuBar> EveryModeMenuBar()
{
    std::vector<ModeMenuBar> bars;
    for (const int mode : kPaneModes) {
        auto bar = std::make_unique<QMenuBar>();
        Append(*bar, ModeMenuId(mode));
        // The chroma-key menu stands between the mode's own menus and the common ones, in the
        // Images mode only.
        if (mode == kModeImages)
            Append(*bar, IDR_CHROMA_KEY_MENU);
        Append(*bar, IDR_MODE_MENU);
        Append(*bar, IDR_HELP_MENU);
        bars.push_back({ModeName(mode), std::move(bar)});
    }
    return bars;
}

void ForEachPopup(const QMenuBar& bar, const std::function<void(const QMenu& popup, const QString& path)>& visit)
{
    for (const QAction* title : bar.actions()) {
        if (const QMenu* popup = title->menu())
            VisitPopup(*popup, popup->title(), visit);
    }
}

std::vector<const QAction*> CommandItems(const QMenu& popup)
{
    std::vector<const QAction*> items;
    for (const QAction* item : popup.actions()) {
        // Submenus are left out here; ForEachPopup visits them separately.
        if (!item->menu() && !item->isSeparator() && CommandIdOf(item) != 0)
            items.push_back(item);
    }
    return items;
}
