#pragma once

#include <QString>

// The folder pictures of the folder trees: 16 x 15 pixel cells on the colour 0xCCFFCC, which
// stands for the background.
constexpr int IDB_FOLDERS = 107;
// The resource number of the picture the splash window and the About box show.
constexpr int IDB_SPLASH = 120;

// Where the program's bitmap of that number is in the compiled-in resources (a ":/" path);
// the path names no file when there is no such bitmap.
QString BitmapResourcePath(int id);
