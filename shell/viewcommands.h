#pragma once

#include <functional>
#include <vector>

class CCmdUI;

// One command of a view's table: what it runs and, for the menus and bars, whether it is
// enabled and checked.
struct ViewCommand {
    unsigned int id;
    std::function<void()> run;
    // Null: always enabled.
    std::function<bool()> enabled;
    // Null: no check mark.
    std::function<bool()> checked;
};

// Runs the command of the id (ui null) or brings ui in line with it; false when the table
// has no such command.
bool DispatchViewCommand(const std::vector<ViewCommand>& commands, unsigned int id, CCmdUI* ui);
