#pragma once

#include "print/pdf/pdfstreams.h"
#include "print/pdf/pdfvalue.h"

#include <cstdint>
#include <map>
#include <string>

namespace pdf {

// An image XObject written to the file; number 0 when none was written.
struct ImageRef {
    ObjectRef object = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The content stream of one page, in points, compressed. Its numbers use the in-memory
// stream's default format (612, 0.5), not the file's one-decimal one.
class Content : public BufferStreamObject {
public:
    Content(double width, double height);

    // The resource name of the image on this content: Img1, Img2, ... in the order images
    // are first drawn here.
    std::string ImageName(const ImageRef& image);
    // Draws the image to fill the rectangle (points of the page's default space); for the
    // square of side 1 at the origin no matrix of its own is written.
    void DrawImage(const ImageRef& image, double x, double y, double width, double height);

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // Image object numbers and their names, in ascending object order.
    const std::map<ObjectRef, std::string>& ImageNames() const { return m_imageNames; }

private:
    double m_width;
    double m_height;
    std::map<ObjectRef, std::string> m_imageNames;
};

// The content of one PDF page.
class Page final : public Content {
public:
    using Content::Content;
};

} // namespace pdf
