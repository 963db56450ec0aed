/*
 * Asks a target about a command with a CCmdUI and runs it with a null one. DispatchCommand does
 * both in that order on one target, while UpdateCommandAction only asks and copies the answer to
 * the action.
 */
#include "shell/commandtarget.h"

#include <QAction>
#include <QMenu>

CCmdUI::CCmdUI(unsigned int id, QAction* action, QMenu* menu)
    : m_nID(id)
    , m_action(action)
    , m_menu(menu)
{
}

void CCmdUI::Enable(bool enabled)
{
    m_enabled = enabled;
}

void CCmdUI::SetCheck(bool checked)
{
    m_checked = checked;
    // Set for false too, which tells an unchecked item from one without a check mark.
    m_checkSet = true;
}

bool CCmdTarget::OnCmdMsg(unsigned int, CCmdUI*)
{
    return false;
}

bool DispatchCommand(CCmdTarget& target, unsigned int id)
{
    CCmdUI state(id);
    if (!target.OnCmdMsg(id, &state) || !state.IsEnabled())
        return false;
    return target.OnCmdMsg(id, nullptr);
}

void UpdateCommandAction(CCmdTarget& target, QAction* action, QMenu* menu)
{
    const unsigned int id = CommandIdOf(action);
    if (id == 0)
        return;
    CCmdUI state(id, action, menu);
    const bool handled = target.OnCmdMsg(id, &state);
    // A handler may have taken the item out of the menu.
    if (menu && !menu->actions().contains(action))
        return;
    action->setEnabled(handled && state.IsEnabled());
    if (state.IsCheckSet()) {
        // Checkable comes first, as a check mark shows only on a checkable action.
        action->setCheckable(true);
        action->setChecked(state.IsChecked());
    }
}

unsigned int CommandIdOf(const QAction* action)
{
    if (!action)
        return 0;
    bool ok = false;
    // Data that is missing or no number counts as no command.
    const unsigned int id = action->data().toUInt(&ok);
    return ok ? id : 0;
}
