#pragma once

#include <QIcon>
#include <QSize>

// The pictures of the folder trees (bitmap 107), by index: 0 a blank page, 1 a stack of yellow
// folders, 2 a closed and 3 an open yellow folder, 4 a stack of blue folders, 5 a closed and 6
// an open blue folder.
constexpr QSize kFolderPictureSize(16, 16);

// The picture its background see-through, with a second picture for a selected item; a null
// icon, logged, when the pictures are missing.
QIcon FolderPicture(int normal, int selected);
QIcon FolderPicture(int index);
