#pragma once

#include <QString>

class QWidget;

// The folder picker: file-system folders only, starting at the start folder.

// The chosen folder, or the start folder when the user cancels.
QString BrowseForFolder(QWidget* parent, const QString& startFolder, const QString& title);

// True with the chosen folder in the output; false, output untouched, when the user
// cancels.
bool BrowseForFolderEx(QWidget* parent, QString& output, const QString& startFolder, const QString& title);
