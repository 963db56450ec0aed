#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QImage>

// A copy of an engine bitmap's pixels as an opaque QImage (Format_ARGB32) of its size, for
// the Qt views. A null bitmap raises ComError with E_POINTER; a failing size query raises
// ComError with the engine's code and error information. When the engine cannot run over
// the bitmap's lines the result is a null QImage. Takes over the caller's reference.
QImage BitmapToQImage(ComPtr<qyvImage::IImage> bitmap);
