#pragma once

#include <QString>

// The folder pictures of the folder trees: 16 x 15 pixel cells on the colour 0xCCFFCC, which
// stands for the background.
constexpr int IDB_FOLDERS = 107;
// The resource number of the picture the splash window and the About box show.
constexpr int IDB_SPLASH = 120;
// The corner mark of the images view that has the keyboard focus, 11 x 11 on silver.
constexpr int IDB_CELLSIZE = 134;
// The images view's tool bar: its 12 x 12 button pictures on silver, and the button list of
// the same number.
constexpr int IDR_IMAGESTOOLS = 135;

// Where the program's bitmap of that number is in the compiled-in resources (a ":/" path);
// the path names no file when there is no such bitmap.
QString BitmapResourcePath(int id);
