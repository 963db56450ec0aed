#pragma once

#include "foundation/graphics/bitmapprocess.h"

// The program's own bitmap process that flips a picture left to right: the engine hands it
// every line and it mirrors the order of the line's 3-byte pixels. Its properties are 1 and
// 5; it reads and writes the lines. Made with one reference for its creator.
class CBmpProcFlip final : public BitmapProcess {
public:
    CBmpProcFlip();

    // Mirrors the whole pixels of the line in place; bytes past the last whole pixel stay.
    HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) override;

private:
    ~CBmpProcFlip() override = default;
};

// Mirrors an engine image left to right through CBmpProcFlip; whether the engine's process
// call succeeded.
bool MirrorImage(qyvImage::IImage* image);
