#pragma once

#include "foundation/archive/md5.h"
#include "foundation/graphics/bitmapprocess.h"
#include "imaging/interfaces.h"

#include <string>

// A bitmap process that adds every pixel line the engine hands it to a digest, as the lines
// come, so that no copy of the bitmap is made. The lines come top down, three bytes a pixel
// in blue, green, red order and read only, whatever the picture was loaded from, so that
// equal pixels give equal digests. The digest is the caller's: one digest may take the lines
// of several bitmaps.
class CBmpCalcKey final : public BitmapProcess {
public:
    explicit CBmpCalcKey(MD5Context& digest);

    HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) override;

    // Whether at least one line has reached the digest.
    bool LineSeen() const { return m_lineSeen; }

private:
    ~CBmpCalcKey() override = default;

    MD5Context* m_digest;
    bool m_lineSeen = false;
};

// Runs the bitmap's lines into the digest; true when the engine delivered at least one.
bool AddBitmapLines(MD5Context& digest, qyvImage::IImage* bitmap);

// The key of a bitmap in the job database: the digest of its pixel lines, or, when the
// engine delivers none, of the bitmap as the engine keeps it (saved as it is), as 22
// characters of URL-safe Base64. Empty for no bitmap or when neither digest can be made;
// never raises for a failing engine call.
std::string CalcBitmapKey(qyvImage::IImage* bitmap);

// The key of a background in the job file: the digest of the image's saved bytes as 22
// characters of Base64 with "-" for "/". Empty for no image; a failing save raises ComError.
std::string CalcJobFileBitmapKey(qyvImage::IImage* image);
