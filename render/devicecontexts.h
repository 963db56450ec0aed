#pragma once

#include <memory>

class QPainter;

namespace icm {
class PainterDc;
}

// The program's device contexts over painters; their profile names are looked for in the
// colour folders. The desktop's own monitor profile is not read: the screen is taken as sRGB.
std::unique_ptr<icm::PainterDc> MakeScreenDc(QPainter* painter);
// A printer's context carries the profile chosen for the printer in the print settings; a
// printer without one is taken as sRGB.
std::unique_ptr<icm::PainterDc> MakePrinterDc(QPainter* painter);
