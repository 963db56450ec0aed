#pragma once

#include <QString>

class QWidget;

// The folder picker of the dialogs that edit folder lists: existing folders only, starting at
// the start folder, run through the program's modal seam. The chosen folder, or the start
// folder when the user cancels.
QString PickFolder(QWidget* parent, const QString& startFolder);
