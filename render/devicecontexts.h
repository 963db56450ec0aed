#pragma once

#include <memory>

class QPainter;

namespace icm {
class PainterDc;
}

// The program's device contexts over painters; their profile names are looked for in the
// colour folders. The desktop's own monitor profile is not read: the screen is taken as sRGB.
std::unique_ptr<icm::PainterDc> MakeScreenDc(QPainter* painter);
// A printer's context carries the printer's profile: the one the print settings choose for it,
// else the one its queue names; a printer with neither is taken as sRGB.
std::unique_ptr<icm::PainterDc> MakePrinterDc(QPainter* painter);
