#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// Every menu of every mode, as the main frame shows them, for tests that hold a rule over all
// of them (unique access keys, prompts, ...).

struct ModeMenus {
    int mode = 0;
    // The mode's name as the Mode menu gives it ("Form pages").
    QString name;
    std::unique_ptr<QMenuBar> bar;
};

// The menu bar of each mode with a pane, in the order the main frame makes the panes, with the
// File menu fitted to the job types of the document settings and the quick start in Help.
std::vector<ModeMenus> EveryModesMenuBars();

// Each popup of the bar and, after it, each of its submenus, depth first, with its path of
// titles ("&File > Recent &jobs").
void ForEachMenu(const QMenuBar& bar, const std::function<void(const QString& path, const QMenu& menu)>& visit);

// Every command item of the menu itself (not of its submenus).
std::vector<const QAction*> CommandItems(const QMenu& menu);
