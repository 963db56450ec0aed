/*
 * Splits a command's string at its first line break into status tip and tool tip; without a string
 * the action stays unchanged.
 */
#include "shell/commandprompt.h"

#include "resources/stringtable.h"
#include "shell/commandtarget.h"

#include <QAction>

void ApplyCommandPrompt(QAction& action)
{
    const QString prompt = LoadStringResource(CommandIdOf(&action));
    if (prompt.isEmpty())
        return;
    action.setStatusTip(prompt.section(u'\n', 0, 0));
    if (const QString tip = prompt.section(u'\n', 1); !tip.isEmpty())
        action.setToolTip(tip);
}
