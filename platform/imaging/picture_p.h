#pragma once

#include "win/hresult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>
#include <mutex>
#include <optional>

namespace qyvImage::detail {

// The picture an image object holds: its pixels in the engine's layout (pixellayout_p.h)
// and, while the pixels are still exactly what they decode to, the encoded bytes they were
// loaded from. A picture whose reader can decode straight to a smaller size (JPEG) keeps
// only its bytes, size and depth until pixels are needed, so that a draft of it never
// decodes the full picture. Copies share pixels and bytes until one of them changes; copies
// made before the first decode also share that decode, so that a picture read once and
// copied on (a preview, a thumbnail) is decoded once, whichever copy asks first, on any
// thread.
class Picture {
public:
    bool IsEmpty() const { return m_size.isEmpty(); }
    QSize Size() const { return m_size; }
    int Bits() const { return m_bits; }
    // The bytes the pixels were decoded from; empty once the pixels changed.
    const QByteArray& Original() const { return m_original; }

    // A picture of encoded bytes at bits (0: as encoded); E_CANNOT_OPEN_IMAGE_FILE for bytes
    // that are no picture.
    static HRESULT Read(const QByteArray& bytes, int bits, Picture* picture);
    // The first picture of that size among those the bytes hold (the pages of a TIFF file),
    // decoded at once; E_CANNOT_OPEN_IMAGE_FILE when none has that size.
    static HRESULT ReadOfSize(const QByteArray& bytes, QSize size, int bits, Picture* picture);

    // The pixels, decoding them first when that was put off.
    HRESULT Pixels(QImage* pixels);
    // Makes pixels (in the engine's layout) the picture; the loaded bytes no longer apply.
    void ReplacePixels(const QImage& pixels);

    HRESULT ResizeDraft(QSize size, int bits);
    HRESULT Resize(QSize size, int bits);

    // The resolution (dots per inch across and down) set for the saves, if any; it stays
    // through changes of the pixels and goes with a new picture.
    const std::optional<QSize>& Resolution() const { return m_resolution; }
    void SetResolution(QSize dotsPerInch) { m_resolution = dotsPerInch; }
    // After a quarter turn the picture's rows are its former columns.
    void TurnResolution();

private:
    HRESULT Decode(QSize scaledSize, QImage* pixels) const;
    HRESULT Convert(int bits);

    // The full decode the copies of one read share; the lock keeps two threads from
    // decoding the same bytes at once.
    struct SharedDecode {
        std::mutex lock;
        QImage pixels;
    };

    // The pixels of a picture whose decoding was put off, for a resize to size: the full
    // picture's when some copy decoded them already, else decoded at a reduced scale no
    // smaller than size, when the format decodes so.
    HRESULT PixelsForResize(QSize size, QImage* pixels);

    QImage m_pixels;          // null until decoded
    QByteArray m_original;
    std::shared_ptr<SharedDecode> m_shared; // while decoding is put off
    bool m_decodesReduced = false; // JPEG: decoding at 1/2, 1/4 or 1/8 costs a fraction
    QSize m_size{0, 0};
    int m_bits = 0;
    std::optional<QSize> m_resolution;
};

} // namespace qyvImage::detail
