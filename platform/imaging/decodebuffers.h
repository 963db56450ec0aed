#pragma once

#include <QImage>
#include <QSize>

namespace qyvImage {

// While an object of this class lives, full-size decodes of pictures take the pixel
// buffers of pictures already let go instead of fresh memory from the system. A run that
// decodes many large pictures on many threads (an export) otherwise pays, for every picture,
// a page fault and a zeroed page for each 4 KB of its pixels, and the faults of all its
// threads queue on the process's one address-space lock. At most keep unused buffers are
// held; the held ones go back to the system when the last such object ends, and those in use
// when they are let go.
class DecodeBufferReuse {
public:
    explicit DecodeBufferReuse(int keep);
    ~DecodeBufferReuse();
    DecodeBufferReuse(const DecodeBufferReuse&) = delete;
    DecodeBufferReuse& operator=(const DecodeBufferReuse&) = delete;
};

namespace detail {

// An image of that size and format whose pixels are a buffer to reuse (their content is
// whatever the last user left), or a null image when no reuse is on or the memory is not
// there; the decoder then makes its own.
QImage ReusedDecodeBuffer(QSize size, QImage::Format format);

} // namespace detail

} // namespace qyvImage
