#include "imaging/designtextformat.h"

#include <algorithm>

namespace qyvImage {

QString TextCharFormat::Face() const
{
    const auto* end = std::find(std::begin(face), std::end(face), u'\0');
    return QString::fromUtf16(face, int(end - std::begin(face)));
}

void TextCharFormat::SetFace(const QString& name)
{
    std::fill(std::begin(face), std::end(face), u'\0');
    const QString cut = name.left(kTextFaceCapacity - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(cut.utf16()), cut.size(), face);
    faceByte = 0;
}

} // namespace qyvImage
