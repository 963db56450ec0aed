#pragma once

#include "com/unknown.h"

#include <QString>

// Turns the picture in the file clockwise by turn (a fraction of a revolution) and writes it
// back in place, in the file's own kind at its own depth. The first failure of the imaging
// engine, or S_OK.
HRESULT TurnPictureFile(const QString& path, float turn);
