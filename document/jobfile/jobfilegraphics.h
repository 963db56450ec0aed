#pragma once

#include "foundation/graphics/graphic.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// One graphic stream of a job file ("-" and the key in "@Graphics"), little-endian: u16 schema
// (0x0200 when a mask bitmap follows, else 0x0100; readers take the high bytes 1 and 2), u32
// kind (0 empty, 1 bitmap, 2 vector), u32 mask colour (0xFFFFFFFF for none), then the mask
// bitmap as a lossless picture with no length before it (schema 0x0200 only), then for a
// bitmap a bitmap block (see document/subjects/bitmapblock.h; the full bitmap left out, its
// length 0, for a graphic kept by reference) and for a vector u16 0x0100, u32 length and the
// drawing's saved bytes. Nothing follows the last block.

// The transparency a graphic stream records.
struct JobFileGraphicMask {
    std::int32_t Color = 0;
    ComPtr<qyvImage::IImage> Bitmap;
};

// The stream's bytes for the graphic, the draft held to draftBudget pixel bytes; the full
// bitmap is left out when the graphic has a source. Engine failures raise their ComError.
QByteArray MakeJobFileGraphicBytes(const CGraphic& graphic, bool hasSource, std::uint32_t draftBudget);

// The key of a graphic: the digest of its stream written without source, as 22 characters of
// Base64 with "-" for "/". Equal pictures with equal masks and draft sizes give equal keys.
QString MakeJobFileGraphicKey(const QByteArray& bytesWithoutSource);

// Replaces what the stream holds by the bytes.
void WriteJobFileGraphicStream(IStream* stream, const QByteArray& bytes);

// The graphic in the stream, read from its start: the draft bitmap, or with bitmaps the full
// one, or the vector drawing; its id made from the key and the mode. An empty graphic for an
// unknown schema or kind; no bitmap or vector for a block of an unknown schema. A picture the
// engine cannot load raises its ComError.
CGraphic ReadJobFileGraphic(IStream* stream, const QString& key, bool withBitmaps);
// The kind alone; 0 for an unknown schema.
std::uint32_t ReadJobFileGraphicKind(IStream* stream);
// The mask colour and mask bitmap; colour 0 and no bitmap for an unknown schema.
JobFileGraphicMask ReadJobFileGraphicMask(IStream* stream);

// The id the job file gives the graphic of the key read in the mode.
GraphicId MakeJobFileGraphicId(const QString& key, bool withBitmaps);

// Gives the bitmap the recorded transparency: with no colour the mask bitmap, or none at all,
// else the colour. The engine's failure raises its ComError.
void ApplyJobFileGraphicMask(qyvImage::IImage* bitmap, const JobFileGraphicMask& mask);
