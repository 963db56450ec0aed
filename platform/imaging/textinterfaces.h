#pragma once

#include "com/connectionpoint.h"
#include "com/unknown.h"
#include "imaging/frame.h"
#include "imaging/textformat.h"
#include "oleauto/bstr.h"
#include "oleauto/varianttypes.h"

#include <cstddef>
#include <cstdint>

class QPaintDevice;
class QPainter;

// The engine's text items: a text with character and paragraph formats, a caret and a
// selection, laid out and drawn into a frame. Made by class id (CLSID_TextItem, see
// RegisterImagingEngine); one object answers IDispatch, ITextItem, ITextLines, ITextLayout,
// ITextParagraphs, IImageRender and IConnectionPointContainer, whose one connection point
// fires IImageEvents after every change of the text, its formats or its layout settings
// (not after caret, selection or typing-format changes).
//
// Positions index the item's characters. The last position is a built-in end mark that acts
// as a paragraph mark and can be neither deleted nor stepped over, so carets and bounds go no
// further than length - 1. Every character 13 closes a paragraph, and so does the end mark.
//
// Geometry calls take a measuring context (the device whose resolution the fonts are sized
// for), the display mapping and its text frame (below) and the caller's flags (0; others are
// E_INVALIDARG). Rectangles and points are in the mapping's device pixels.
namespace qyvImage {

// The display mapping: 184 bytes, little-endian, passed by address. The engine reads the
// text frame, 48 bytes at offset 16 that geometry calls also receive on their own:
//   0  int32   unit kind: kUnitPixels (others are E_INVALIDARG)
//   4  int32   zero
//   8  double  centre x      16  double  centre y
//  24  double  width         32  double  height
//  40  double  rotation in degrees (0; the engine draws unrotated)
// The rest of the mapping is the caller's (a scale of 1.0 at offsets 136 and 144).
constexpr std::size_t kDisplayMappingSize = 184;
constexpr std::size_t kTextFrameOffset = 16;
constexpr std::size_t kTextFrameSize = kFrameSize;

using TextRect = DeviceRect;

struct TextPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

using TextContext = QPaintDevice*;
using MappingBytes = const std::uint8_t*;

// The text side of an item.
class ITextItem : public IUnknown {
public:
    // Characters, the terminating position included (at least 1).
    virtual HRESULT GetLength(std::int32_t* length) = 0;
    // Caret and selection bounds move independently; values are clamped to 0 .. length - 1.
    // The selection covers the characters between its lower and its higher bound, whichever
    // of start and end that is. Setting any of them drops the typing format.
    virtual HRESULT GetCaret(std::int32_t* position) = 0;
    virtual HRESULT SetCaret(std::int32_t position) = 0;
    virtual HRESULT GetSelStart(std::int32_t* position) = 0;
    virtual HRESULT SetSelStart(std::int32_t position) = 0;
    virtual HRESULT GetSelEnd(std::int32_t* position) = 0;
    virtual HRESULT SetSelEnd(std::int32_t position) = 0;
    // The typing format: fields of format (those its mask names) that text inserted next
    // takes over the format of the character before it (of the character after it at 0).
    // Setting merges into what was set since the caret last moved.
    virtual HRESULT SetTypingFormat(const CharFormat& format) = 0;
    virtual HRESULT GetTypingFormat(CharFormat* format) = 0;
    // Inserts count characters at the caret and puts the caret after them; positions after
    // the caret move with the text.
    virtual HRESULT InsertText(const char16_t* text, std::int32_t count) = 0;
    // Deletes count characters from start; the terminating position stays. E_INVALIDARG for
    // a start or count outside the text.
    virtual HRESULT Delete(std::int32_t start, std::int32_t count) = 0;
    // A new BSTR with count characters from start (the caller frees it).
    virtual HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) = 0;
    // The format of the character at position; count characters (at least 1) must lie in
    // the text. The result's mask is mask, limited to the fields that are the same over all
    // of them.
    virtual HRESULT GetCharFormat(std::int32_t position, std::int32_t count, std::uint32_t mask,
                                  CharFormat* format) = 0;
    // Sets the fields of format that its mask names on count characters from position.
    virtual HRESULT SetCharFormat(std::int32_t position, std::int32_t count, const CharFormat& format) = 0;
    // Laid-out lines and their numbers (1 the first).
    virtual HRESULT GetLineCount(TextContext context, MappingBytes mapping, MappingBytes frame, std::uint32_t flags,
                                 std::int32_t* count) = 0;
    virtual HRESULT GetLineFromChar(TextContext context, MappingBytes mapping, MappingBytes frame, std::uint32_t flags,
                                    std::int32_t position, std::int32_t* line, std::int32_t* height) = 0;
    // The caret's box in front of position: 1 pixel wide, as high as its line.
    virtual HRESULT GetCaretBox(TextContext context, MappingBytes mapping, MappingBytes frame, std::uint32_t flags,
                                std::int32_t position, TextRect* box) = 0;
    // The character at point (on the nearest line; the line's end beyond its last one) and
    // its box; the box is empty (no width) at a paragraph end.
    virtual HRESULT PositionFromPoint(TextContext context, MappingBytes mapping, MappingBytes frame,
                                      std::uint32_t flags, TextPoint point, std::int32_t* position,
                                      TextRect* box) = 0;

protected:
    ~ITextItem() override = default;
};

// Lines of the laid-out text.
class ITextLines : public ITextItem {
public:
    virtual HRESULT GetLineNumber(TextContext context, MappingBytes mapping, MappingBytes frame, std::uint32_t flags,
                                  std::int32_t position, std::int32_t* line) = 0;
    // The box of the line the position is on: its laid-out text across, its full height.
    virtual HRESULT GetLineBox(TextContext context, MappingBytes mapping, MappingBytes frame, std::uint32_t flags,
                               std::int32_t position, TextRect* box) = 0;

protected:
    ~ITextLines() override = default;
};

// How big the item's characters are drawn. kUnitPixels with value > 0: a 12-point character
// becomes value pixels tall and other sizes scale with it. kUnitRelative: value is a fraction
// of the frame height. Value 0: fonts keep their point sizes at the context's resolution.
struct TextSize {
    std::int32_t unit = kUnitPixels;
    double value = 0.0;
};

// An enumerator of positions; Next gives S_FALSE once there are none left.
class IEnumTextPositions : public IUnknown {
public:
    virtual HRESULT Next(std::int32_t* position) = 0;

protected:
    ~IEnumTextPositions() override = default;
};

// How the item lays itself out.
class ITextLayout : public ITextItem {
public:
    // The layout flag: true wraps the lines at the frame width, so the text keeps to its
    // frame across; false (the default) breaks lines only at paragraph ends, and the text
    // may run out of its frame.
    virtual HRESULT GetFitToFrame(VARIANT_BOOL* fit) = 0;
    virtual HRESULT SetFitToFrame(VARIANT_BOOL fit) = 0;
    virtual HRESULT GetTextSize(TextSize* size) = 0;
    virtual HRESULT SetTextSize(const TextSize& size) = 0;
    // The box of all laid-out lines.
    virtual HRESULT GetTextBox(TextContext context, MappingBytes mapping, MappingBytes frame, std::uint32_t flags,
                               TextRect* box) = 0;
    // The positions from start, within count characters, where the character format
    // changes (start first). last must be -1.
    virtual HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last,
                                   IEnumTextPositions** runs) = 0;

protected:
    ~ITextLayout() override = default;
};

// Paragraph formats: a paragraph's format is that of its paragraph mark.
class ITextParagraphs : public IUnknown {
public:
    // The format of the paragraph at position; the mask as for GetCharFormat over the
    // paragraphs the count characters touch.
    virtual HRESULT GetParaFormat(std::int32_t position, std::int32_t count, std::uint32_t mask,
                                  ParaFormat* format) = 0;
    // Sets the masked fields on every paragraph the count characters from position touch.
    virtual HRESULT SetParaFormat(std::int32_t position, std::int32_t count, const ParaFormat& format) = 0;

protected:
    ~ITextParagraphs() override = default;
};

// The draw options of IImageRender::Draw: a 32-bit 1, four zero bytes, then a copy of the
// text frame.
constexpr std::size_t kDrawOptionsSize = 8 + kTextFrameSize;

// The image side of an item: drawing it.
class IImageRender : public IUnknown {
public:
    // Draws the text and its selection into the frame. mapping is the display mapping with
    // the rectangle to paint (four int32) and a 16-bit zero appended; drawing keeps to it.
    virtual HRESULT Draw(QPainter* painter, MappingBytes mapping, MappingBytes frame, const std::uint8_t* options,
                         std::uint32_t flags) = 0;

protected:
    ~IImageRender() override = default;
};

// What an item tells its listeners. OnChange comes after every change; the engine sends
// the other two for image objects that load and go, which text items do not.
class IImageEvents : public IUnknown {
public:
    virtual HRESULT OnChange() = 0;
    virtual HRESULT OnProgress(std::int32_t percent) = 0;
    virtual HRESULT OnClose() = 0;

protected:
    ~IImageEvents() override = default;
};

constexpr CLSID CLSID_TextItem = {0x3C1E7A10, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_ITextItem = {0x3C1E7A11, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_ITextLines = {0x3C1E7A12, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_ITextLayout = {0x3C1E7A13, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_ITextParagraphs = {0x3C1E7A14, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_IEnumTextPositions = {0x3C1E7A15, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_IImageRender = {0x3C1E7A16, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};
constexpr IID IID_IImageEvents = {0x3C1E7A17, 0x5B2D, 0x4E61, {0x9A, 0x0F, 0x6D, 0x21, 0x8B, 0x44, 0x17, 0xC2}};

} // namespace qyvImage
