/*
 * Merges and compares character and paragraph formats and turns them to and from their
 * little-endian records. Apply copies just the fields that both the caller and the source's mask
 * name, while DifferingFields goes by the values alone. The functions that write and read bytes
 * use the same fixed offsets, so a change on one side has to be made on the other as well.
 */
#include "imaging/textformat.h"

#include <QtEndian>

#include <algorithm>

namespace qyvImage {
namespace {

constexpr int kFaceOffset = 32;

// The type of value decides how many bytes are written: a 16-bit code page takes 2, a mask 4. The
// offset is not checked against the array.
template <class T>
void Put(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <class T>
T Get(const char* data, int offset)
{
    return qFromLittleEndian<T>(data + offset);
}

} // namespace

void CharFormat::Apply(const CharFormat& other, std::uint32_t fieldMask)
{
    const std::uint32_t fields = fieldMask & other.mask;
    for (const EffectField& field : kEffectFields) {
        // Bits outside the named effect stay put. With effects 3 (bold and italic) and only
        // kCharBold named, an other.effects of 0 gives 3 & ~1 = 2, italic alone.
        if (fields & field.mask)
            effects = (effects & ~field.effect) | (other.effects & field.effect);
    }
    if (fields & kCharSize)
        twips = other.twips;
    if (fields & kCharColour)
        colour = other.colour;
    if (fields & kCharCodePage)
        codePage = other.codePage;
    if (fields & kCharFace)
        face = other.face;
    mask |= fields;
}

std::uint32_t CharFormat::DifferingFields(const CharFormat& other) const
{
    std::uint32_t fields = 0;
    for (const EffectField& field : kEffectFields) {
        if ((effects ^ other.effects) & field.effect)
            fields |= field.mask;
    }
    if (twips != other.twips)
        fields |= kCharSize;
    if (colour != other.colour)
        fields |= kCharColour;
    if (codePage != other.codePage)
        fields |= kCharCodePage;
    if (face != other.face)
        fields |= kCharFace;
    return fields;
}

void ParaFormat::Apply(const ParaFormat& other, std::uint32_t fieldMask)
{
    const std::uint32_t fields = fieldMask & other.mask;
    if (fields & kParaAlignment)
        alignment = other.alignment;
    if (fields & kParaLineSpacing)
        lineSpacing = other.lineSpacing;
    mask |= fields;
}

QByteArray CharFormatBytes(const CharFormat& format)
{
    // Zero filling supplies the reserved bytes and the padding after the face name, which nothing
    // below writes.
    QByteArray bytes(int(kCharFormatSize), '\0');
    Put(bytes, 0, kCharFormatSize);
    Put(bytes, 4, format.mask);
    Put(bytes, 12, format.twips);
    Put(bytes, 16, format.effects);
    Put(bytes, 20, format.colour);
    Put(bytes, 24, format.codePage);
    // At most 31 characters are copied, so the last of the 32 units stays zero; a 40-character
    // name loses its last 9.
    const int characters = std::min<int>(int(format.face.size()), kFaceNameCapacity - 1);
    for (int index = 0; index < characters; ++index)
        Put(bytes, kFaceOffset + 2 * index, format.face.at(index).unicode());
    return bytes;
}

CharFormat CharFormatFromBytes(const char* data)
{
    CharFormat format;
    format.size = Get<std::uint32_t>(data, 0);
    format.mask = Get<std::uint32_t>(data, 4);
    format.twips = Get<std::int32_t>(data, 12);
    format.effects = Get<std::uint32_t>(data, 16);
    format.colour = Get<std::uint32_t>(data, 20);
    format.codePage = Get<std::uint16_t>(data, 24);
    // A new CharFormat already has a default face, and the name read would be appended to it.
    format.face.clear();
    for (int index = 0; index < kFaceNameCapacity; ++index) {
        const auto unit = Get<std::uint16_t>(data, kFaceOffset + 2 * index);
        if (unit == 0)
            break;
        format.face.append(QChar(unit));
    }
    return format;
}

QByteArray ParaFormatBytes(const ParaFormat& format)
{
    QByteArray bytes(int(kParaFormatSize), '\0');
    Put(bytes, 0, kParaFormatSize);
    Put(bytes, 4, format.mask);
    Put(bytes, 8, format.alignment);
    Put(bytes, 12, format.lineSpacing);
    return bytes;
}

ParaFormat ParaFormatFromBytes(const char* data)
{
    ParaFormat format;
    format.size = Get<std::uint32_t>(data, 0);
    format.mask = Get<std::uint32_t>(data, 4);
    format.alignment = Get<std::int32_t>(data, 8);
    format.lineSpacing = Get<std::int32_t>(data, 12);
    return format;
}

} // namespace qyvImage
