#pragma once

#include "document/images/imagecolorsettings.h"
#include "imaging/interfaces.h"

// Applies an image's colour settings to an engine image: the quarter turns, the flips (of the
// turned picture), the look-up table and sharpening; its size changes only by the turn.
// With the engine's processing interface the flips are its own; without it they are made of
// turns and MirrorImage (and sharpening is skipped), giving the same pixels. False when no
// image is given or a flip or turn fails (the image may then be partly changed); a failing
// query for the processing interface (other than its absence), look-up table or sharpening
// is raised as ComError.
bool ResizeImageBySetting(qyvImage::IImage* image, const ImageColorSettings& settings);
