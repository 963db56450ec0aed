#include "shell/viewcommands.h"

#include "shell/commandtarget.h"

#include <algorithm>

bool DispatchViewCommand(const std::vector<ViewCommand>& commands, unsigned int id, CCmdUI* ui)
{
    const auto command
        = std::find_if(commands.begin(), commands.end(), [id](const ViewCommand& entry) { return entry.id == id; });
    if (command == commands.end())
        return false;
    if (!ui) {
        command->run();
        return true;
    }
    ui->Enable(!command->enabled || command->enabled());
    if (command->checked)
        ui->SetCheck(command->checked());
    return true;
}
