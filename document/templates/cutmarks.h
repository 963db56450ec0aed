#pragma once

#include "imaging/frame.h"

#include <cstdint>
#include <vector>

class Archive;

// A position along one axis of a layout where the printed sheet is cut. A hard mark splits
// the layout into pieces printed as pages of their own; a soft one is only handed to the
// printer as cut information inside its piece.
struct CutMark {
    // Kept in the unit the record was stored with, so a reread mark compares equal; it is
    // measured from the page's leading edge on the mark's axis.
    double offset = 0.0;
    bool hard = true;
    // Stored and handed on, never read here.
    bool extra = false;
    friend bool operator==(const CutMark&, const CutMark&) = default;
};

// One piece of a page cut at its hard marks.
struct CutSegment {
    // In the unit asked for; spans the whole page across the axis, never turned.
    qyvImage::TQyvFrame frame;
    // The printer gets these as cuts within the page it prints, so they are relative to this
    // piece rather than to the whole layout, and in the caller's unit like the frame.
    std::vector<float> softCuts;
    // kAxisHorizontal or kAxisVertical.
    std::int32_t axis = 0;
    // The extra flag of the mark that ended the piece; false when no mark was left.
    bool extra = false;
};

class CCutMarks {
public:
    static constexpr std::int32_t kAxisHorizontal = 1;
    static constexpr std::int32_t kAxisVertical = 2;
    static constexpr std::uint16_t kSchema = 0x0100;

    CCutMarks();

    // Horizontal axis, no marks, millimetres or inches by the metric option; the modified
    // flag stays as it is.
    void Reset();
    bool IsEmpty() const { return m_marks.empty(); }
    // Axis, unit and marks; the modified flag is not compared.
    bool operator==(const CCutMarks& other) const;

    // The pieces of a page of width × height (in unit) cut at the hard marks, in order. A
    // hard mark at or before a piece's start makes no empty piece; the first mark at or past
    // the page end stops the cutting, and the marks after it are ignored.
    std::vector<CutSegment> Render(std::int32_t unit, float width, float height) const;

    // Set when a template takes a changed record; cleared when the template writes it.
    bool m_modified = false;
    // True: offsets run along the page width and the cuts are vertical lines.
    bool m_horizontal = true;
    // qyvImage::kUnitInches or kUnitMillimetres.
    std::int32_t m_unit = qyvImage::kUnitInches;
    std::vector<CutMark> m_marks;
};

// The record as stored (little-endian):
//   u16 schema 0x0100 (the reader takes any of major version 1), byte horizontal axis,
//   u32 unit, u32 count, then per mark a double offset and a byte of flags (bit 0 hard,
//   bit 1 extra).
// ReadCutMarks raises Archive::BadSchema for another major version and Archive::EndOfFile
// for a record cut short, also before reading a count the bytes left cannot hold; on any
// failure the record is left as it was.
void ReadCutMarks(Archive& archive, CCutMarks& marks);
void WriteCutMarks(Archive& archive, const CCutMarks& marks);
