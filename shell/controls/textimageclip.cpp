/*
 * Packs styled text into one flat clipboard block and reads it back. The encoder writes the text,
 * its 16-bit zero, then each counted record list in turn; the decoder walks the block in the same
 * order, passing one running offset from list to list. A block that breaks a rule on the way
 * yields no clip at all, so a caller never gets half of one.
 */
#include "shell/controls/textimageclip.h"

#include <QtEndian>

namespace {

constexpr qsizetype kRunRecordSize = 4 + qyvImage::kCharFormatSize;
constexpr qsizetype kParagraphRecordSize = 4 + qyvImage::kParaFormatSize;

void AppendUint32(QByteArray& bytes, std::uint32_t value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// Checks no bounds: the caller must have made sure that four bytes remain at offset.
std::uint32_t Uint32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

// Reads count records of size bytes from offset, each a 32-bit offset and a format, when
// they fit in the block and their offsets are ascending and inside the text.
template <class Format, class Read>
bool ReadRecords(const QByteArray& block, qsizetype& offset, qsizetype size, qsizetype textLength, Read read,
                 std::vector<TextImageClip::Record<Format>>& records)
{
    if (block.size() - offset < 4)
        return false;
    const std::uint32_t count = Uint32At(block, offset);
    offset += 4;
    // Dividing the bytes left, rather than multiplying count by size, keeps a huge count from
    // overflowing. With 250 bytes left and records of 100 bytes, a count of 3 is refused because
    // only 2 fit.
    if (count > std::uint64_t(block.size() - offset) / std::uint64_t(size))
        return false;
    std::uint32_t previous = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t at = Uint32At(block, offset);
        // Equal offsets pass, smaller ones do not. An empty text admits no record, since even
        // offset 0 is not below length 0.
        if (at >= std::uint64_t(textLength) || at < previous)
            return false;
        previous = at;
        records.push_back({at, read(block.constData() + offset + 4)});
        offset += size;
    }
    return true;
}

} // namespace

QByteArray EncodeTextImageClip(const TextImageClip& clip)
{
    QByteArray bytes;
    bytes.reserve(int(2 * (clip.text.size() + 1) + 8 + kRunRecordSize * qsizetype(clip.runs.size())
                      + kParagraphRecordSize * qsizetype(clip.paragraphs.size())));
    for (const QChar character : clip.text) {
        char buffer[2];
        qToLittleEndian(character.unicode(), buffer);
        bytes.append(buffer, 2);
    }
    bytes.append(2, '\0');
    AppendUint32(bytes, std::uint32_t(clip.runs.size()));
    for (const auto& run : clip.runs) {
        AppendUint32(bytes, run.offset);
        bytes.append(qyvImage::CharFormatBytes(run.format));
    }
    AppendUint32(bytes, std::uint32_t(clip.paragraphs.size()));
    for (const auto& paragraph : clip.paragraphs) {
        AppendUint32(bytes, paragraph.offset);
        bytes.append(qyvImage::ParaFormatBytes(paragraph.format));
    }
    return bytes;
}

std::optional<QString> TextImageClipText(const QByteArray& block)
{
    QString text;
    // Reads whole 16-bit units only, so a last odd byte is never touched.
    for (qsizetype offset = 0; offset + 2 <= block.size(); offset += 2) {
        const auto unit = qFromLittleEndian<std::uint16_t>(block.constData() + offset);
        if (unit == 0)
            return text;
        text.append(QChar(unit));
    }
    return std::nullopt;
}

std::optional<TextImageClip> DecodeTextImageClip(const QByteArray& block)
{
    std::optional<QString> text = TextImageClipText(block);
    if (!text)
        return std::nullopt;
    TextImageClip clip;
    clip.text = *text;
    // The records start after the text and its zero unit: for 3 characters that is byte 8.
    qsizetype offset = 2 * (clip.text.size() + 1);
    // The first call leaves offset at the paragraph count, so the runs must be read first.
    if (!ReadRecords<qyvImage::CharFormat>(block, offset, kRunRecordSize, clip.text.size(),
                                           &qyvImage::CharFormatFromBytes, clip.runs)
        || !ReadRecords<qyvImage::ParaFormat>(block, offset, kParagraphRecordSize, clip.text.size(),
                                              &qyvImage::ParaFormatFromBytes, clip.paragraphs))
        return std::nullopt;
    return clip;
}
