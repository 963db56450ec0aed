#pragma once

#include "document/images/chromakey.h"
#include "document/images/imagecolorsettings.h"
#include "foundation/graphics/colorcorrection.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>

// Everything the output bitmap of an image is made from, read from the job on the
// user-interface thread, so that the costly part (decoding the file, turning, correcting and
// keying it) can run on any thread (RenderImageSource). Exactly one of the three sources
// applies: the located file, the job's own full bitmap, or a bitmap the back end already
// processed; none of them is a blank image.
struct ImageRenderSource {
    enum Kind : std::int32_t { kNone, kFile, kStored, kRendered };

    Kind kind = kNone;
    // kFile: where the image's file and its mask file are now (empty: not found, or no
    // mask); the back end whose errors the missing or unreadable file becomes.
    QString imagePath;
    QString maskPath;
    const char* errorSource = "";
    // kStored: a bitmap of the job's own, not shared with the job's cache, since the
    // settings are applied to it in place; kRendered: the finished output bitmap.
    ComPtr<qyvImage::IImage> bitmap;
    ImageColorSettings settings;
    CColorCorrection correction;
    // Off when the image's key is off.
    ImageChromaKey chromaKey;
    std::int32_t rotation = 0;
};
