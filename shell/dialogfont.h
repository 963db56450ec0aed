#pragma once

#include <QString>

// The face name of the program's dialog font, for controls that make fonts of their own.
QString GetDialogFontName();
