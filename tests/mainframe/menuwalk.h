#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// The menus of every mode as the main frame puts them on its menu bar (the mode's own menus,
// the chroma-key menu in the Images mode, then the Mode and Help menus), built from the menu
// resources, for tests that look at every menu item the user can reach.

struct ModeMenuBar {
    QString mode;
    std::unique_ptr<QMenuBar> bar;
};

std::vector<ModeMenuBar> EveryModeMenuBar();

// Calls the visitor for every popup of the menu bar and their submenus, top first, with the
// titles that lead to it ("&Images > R&otate").
void ForEachPopup(const QMenuBar& bar, const std::function<void(const QMenu& popup, const QString& path)>& visit);

// Every command item of the popup itself (not of its submenus).
std::vector<const QAction*> CommandItems(const QMenu& popup);
