#pragma once

class QWidget;

// Asks the user, over the window, the Yes/No question of the string (No is the default);
// true for Yes only. The Details panes ask it before they delete anything.
bool ConfirmDetailsDelete(QWidget* parent, unsigned int textId);
