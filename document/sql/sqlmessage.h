#pragma once

#include <QString>

// How the database layer tells the user about a failed connect: the program's message box
// with a warning sign and an OK button, over the active window.
void ShowSqlMessage(const QString& text);
