/*
 * Cuts a page into pieces at its hard marks and reads and writes the record that holds them.
 * Rendering measures in the record's own unit and converts only what it hands out, walking the
 * marks once in their stored order, so they are expected in ascending order. Reading checks the
 * schema and the count before it makes room for marks, and changes the caller's record only when
 * everything has been read.
 */
#include "document/templates/cutmarks.h"

#include "document/settings/options.h"
#include "foundation/archive/archive.h"

namespace {

// An offset of eight bytes and a byte of flags. The reader divides the bytes left by this instead
// of multiplying the count, which could overflow: 20 bytes left hold 2 marks, so a count of 3 is
// refused.
constexpr std::uint32_t kStoredMarkSize = 8 + 1;
constexpr std::uint8_t kFlagHard = 0x1;
constexpr std::uint8_t kFlagExtra = 0x2;

float Convert(double value, std::int32_t from, std::int32_t to)
{
    return float(qyvImage::ConvertUnits(value, from, to));
}

// The bytes from the archive's position to its end.
std::uint32_t BytesLeft(Archive& archive)
{
    // Seeking to the end is how the size is found, so the position has to be put back before the
    // reader goes on.
    const std::uint32_t at = archive.Seek(0, Archive::Current);
    const std::uint32_t end = archive.Seek(0, Archive::End);
    archive.Seek(std::int32_t(at), Archive::Begin);
    return end > at ? end - at : 0;
}

} // namespace

CCutMarks::CCutMarks()
{
    Reset();
}

void CCutMarks::Reset()
{
    m_horizontal = true;
    m_marks.clear();
    m_unit = GetOptions().UseMetricUnits ? qyvImage::kUnitMillimetres : qyvImage::kUnitInches;
}

bool CCutMarks::operator==(const CCutMarks& other) const
{
    return m_horizontal == other.m_horizontal && m_unit == other.m_unit && m_marks == other.m_marks;
}

std::vector<CutSegment> CCutMarks::Render(std::int32_t unit, float width, float height) const
{
    std::vector<CutSegment> segments;
    const float length = Convert(m_horizontal ? width : height, unit, m_unit);
    float start = 0.0f;
    std::size_t i = 0;
    float end = 0.0f;
    // A page 10 wide with a soft mark at 6 and a hard one at 4, all in one unit, gives a piece
    // from 0 to 4 centred on 2 and a piece from 4 to 10 centred on 7, whose soft cut is at 2. Each
    // round uses up a mark or ends at the page end, so the loop finishes.
    do {
        CutSegment segment;
        while (i < m_marks.size() && !m_marks[i].hard && float(m_marks[i].offset) < length) {
            segment.softCuts.push_back(Convert(m_marks[i].offset - start, m_unit, unit));
            ++i;
        }
        // Has to be read before the index moves on below, or the flag would come from the next
        // mark.
        segment.extra = i < m_marks.size() && m_marks[i].extra;
        if (i < m_marks.size() && float(m_marks[i].offset) < length)
            end = float(m_marks[i++].offset);
        else
            end = length;
        if (end > start) {
            const float along = Convert(end - start, m_unit, unit);
            const float centre = Convert(start + (end - start) * 0.5f, m_unit, unit);
            segment.frame.unit = unit;
            segment.frame.rotation = 0.0;
            if (m_horizontal) {
                segment.frame.x = centre;
                segment.frame.width = along;
                segment.frame.y = height * 0.5f;
                segment.frame.height = height;
            } else {
                segment.frame.y = centre;
                segment.frame.height = along;
                segment.frame.x = width * 0.5f;
                segment.frame.width = width;
            }
            segment.axis = m_horizontal ? kAxisHorizontal : kAxisVertical;
            segments.push_back(std::move(segment));
        }
        start = end;
    } while (end < length);
    return segments;
}

void ReadCutMarks(Archive& archive, CCutMarks& marks)
{
    const std::uint16_t schema = archive.ReadWord();
    // Only the high byte counts: 0x0102 would be read, 0x0200 is refused.
    if ((schema >> 8) != (CCutMarks::kSchema >> 8))
        throw Archive::BadSchema("cutmarks", __LINE__);
    std::uint8_t horizontal = 0;
    std::uint32_t unit = 0;
    std::uint32_t count = 0;
    archive.Read8(horizontal);
    archive.Read32(unit);
    archive.Read32(count);
    // A damaged count must not size anything: the marks it claims have to be there.
    if (count > BytesLeft(archive) / kStoredMarkSize)
        throw Archive::EndOfFile("cutmarks", __LINE__);
    std::vector<CutMark> read(count);
    for (CutMark& mark : read) {
        std::uint8_t flags = 0;
        archive.Read64(mark.offset);
        archive.Read8(flags);
        // Flag bits other than these two are ignored, and so are not written back.
        mark.hard = (flags & kFlagHard) != 0;
        mark.extra = (flags & kFlagExtra) != 0;
    }
    // Nothing from here on can fail, so the record changes as a whole. The modified flag is left
    // to the caller.
    marks.m_horizontal = horizontal != 0;
    marks.m_unit = std::int32_t(unit);
    marks.m_marks = std::move(read);
}

void WriteCutMarks(Archive& archive, const CCutMarks& marks)
{
    archive.WriteWord(CCutMarks::kSchema);
    archive.Write8(std::uint8_t(marks.m_horizontal ? 1 : 0));
    archive.Write32(std::uint32_t(marks.m_unit));
    archive.Write32(std::uint32_t(marks.m_marks.size()));
    for (const CutMark& mark : marks.m_marks) {
        archive.Write64(mark.offset);
        archive.Write8(std::uint8_t((mark.hard ? kFlagHard : 0) | (mark.extra ? kFlagExtra : 0)));
    }
}
