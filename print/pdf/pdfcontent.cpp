/*
 * Writes the PDF operators that place images on a page and gives each image a resource name. Names
 * are kept by object number, so an image drawn twice shares one name.
 */
#include "print/pdf/pdfcontent.h"

namespace pdf {

Content::Content(double width, double height)
    : BufferStreamObject(true)
    , m_width(width)
    , m_height(height)
{
}

std::string Content::ImageName(const ImageRef& image)
{
    const auto found = m_imageNames.find(image.object);
    if (found != m_imageNames.end())
        return found->second;
    std::string name = "Img" + std::to_string(m_imageNames.size() + 1);
    m_imageNames.emplace(image.object, name);
    return name;
}

void Content::DrawImage(const ImageRef& image, double x, double y, double width, double height)
{
    const bool placed = !(x == 0 && y == 0 && width == 1 && height == 1);
    const std::string name = ImageName(image);
    std::ostringstream& out = Buffer();
    // An image of 200 by 100 at (10, 20) gets the matrix "200 0 0 100 10 20 cm"; q and Q keep it
    // from affecting later operators.
    if (placed) {
        out << 'q' << kEol;
        out << width << " 0 0 " << height << ' ' << x << ' ' << y << " cm" << kEol;
    }
    out << '/' << name << " Do" << kEol;
    if (placed)
        out << 'Q' << kEol;
}

} // namespace pdf
