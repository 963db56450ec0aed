#pragma once

class QAction;

// The string table holds each command's prompt under the command's id: the status-bar text,
// then after a line break the tool tip. Menu items and tool-bar buttons take both from there,
// so that a command tells the same in every place it is offered.
void ApplyCommandPrompt(QAction& action);
