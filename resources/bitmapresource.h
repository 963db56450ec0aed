#pragma once

#include <QString>

// The resource number of the picture the splash window and the About box show.
constexpr int IDB_SPLASH = 120;

// Where the program's bitmap of that number is in the compiled-in resources (a ":/" path);
// the path names no file when there is no such bitmap.
QString BitmapResourcePath(int id);
