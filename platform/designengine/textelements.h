#pragma once

#include "com/unknown.h"
#include "designengine/designelement.h"
#include "imaging/designtextformat.h"
#include "oleauto/bstr.h"
#include "oleauto/varianttypes.h"

#include <cstdint>

// The design engine's text elements: a text laid out in its frame (DesignTextObject) and a
// text drawn along an arc (CurvedTextObject).
//
// Positions index the characters; the length counts one terminating position after them,
// which holds a format of its own (what an empty text shows) and no label. A range is a
// start and a count; count -1 runs to the end, and a range running past the end stops there.
// A start outside 0 … length - 1 is E_INVALIDARG. A character 13 ends a paragraph.
//
// Sizes are raw: a fraction of the size extent's width. Drawn, a character of raw size s is
// s × the frame's width × the scale factor tall (its em), so the size extent only says in
// which unit an editor shows the sizes. Faces are drawn with the system's substitute where
// the named face is not installed; the name is kept as given.
//
// A DesignTextObject also answers the imaging engine's text item calls (ITextItem, ITextLines,
// ITextLayout, ITextParagraphs, IImageRender; imaging/textinterfaces.h), so that the in-place
// text editor edits it: the item's typing format is the insertion format, which follows the
// caret, and the item's layout is the element's in the item's frame (see
// CDesignTextObject's GetTextSize for how an editor pins the size while its view scrolls).
// Both kinds answer IFormattedText, through which a program rewrites a text piece by piece;
// the DesignTextObject's paragraphs answer IParagraphFormats as well, and its insertion point
// is the item's caret.
//
// Labels name ranges of characters (each character carries at most one label), so that a
// program can find the parts of a text it fills in later. Labels follow their characters
// when the text is changed around them and go with them.

// Ranges in order: format runs (the longest ranges of one format) or the ranges of a label.
class IEnumTextRanges : public IUnknown {
public:
    // wanted must be 1. S_OK with a range while there are ranges, S_FALSE (fetched 0) after.
    virtual HRESULT Next(std::uint32_t wanted, std::int32_t* start, std::int32_t* count, std::uint32_t* fetched) = 0;

protected:
    ~IEnumTextRanges() override = default;
};

// Label names in the order their first characters come; each name a new BSTR the caller frees.
class IEnumLabelNames : public IUnknown {
public:
    virtual HRESULT Next(std::uint32_t wanted, BSTR* name, std::uint32_t* fetched) = 0;

protected:
    ~IEnumLabelNames() override = default;
};

class IDesignText : public IUnknown {
public:
    virtual HRESULT GetLength(std::int32_t* length) = 0;
    // The format new text takes.
    virtual HRESULT GetInsertionFormat(qyvImage::TextCharFormat* format) = 0;
    virtual HRESULT SetInsertionFormat(const qyvImage::TextCharFormat& format) = 0;
    // Replaces every character (length of them; -1 up to a zero) with characters of the
    // insertion format and no label; the paragraphs take the first paragraph's alignment.
    virtual HRESULT SetText(const char16_t* text, std::int32_t length) = 0;
    virtual HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) = 0;
    // The paragraphs the range touches (at least the one at start).
    virtual HRESULT GetParaFormat(std::int32_t start, std::int32_t count, qyvImage::TextParaFormat* format) = 0;
    virtual HRESULT SetParaFormat(std::int32_t start, std::int32_t count, const qyvImage::TextParaFormat& format) = 0;
    // format->mask asks; the answer keeps the asked fields that are the same over the range
    // (an empty range asks about the character at start).
    virtual HRESULT GetCharFormat(std::int32_t start, std::int32_t count, qyvImage::TextCharFormat* format) = 0;
    virtual HRESULT SetCharFormat(std::int32_t start, std::int32_t count, const qyvImage::TextCharFormat& format) = 0;

protected:
    ~IDesignText() override = default;
};

class IDesignTextLayout : public IDesignText {
public:
    // Fit to frame: the laid-out text is scaled as a whole to fill its frame (without word
    // wrap, as large as fits either way; with it, made smaller only where it is too tall).
    virtual HRESULT GetFitToFrame(VARIANT_BOOL* fit) = 0;
    virtual HRESULT SetFitToFrame(VARIANT_BOOL fit) = 0;
    // The extent a unit kind of 0 … 5 and a width above 0, else E_INVALIDARG.
    virtual HRESULT GetSizeExtent(PageExtent* extent) = 0;
    virtual HRESULT SetSizeExtent(const PageExtent& extent) = 0;
    // Above 0, else E_INVALIDARG.
    virtual HRESULT GetScaleFactor(double* factor) = 0;
    virtual HRESULT SetScaleFactor(double factor) = 0;
    // last must be -1.
    virtual HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last,
                                   IEnumTextRanges** runs) = 0;
    virtual HRESULT EnumLabelNames(std::int32_t start, std::int32_t count, IEnumLabelNames** names) = 0;
    virtual HRESULT EnumLabelRanges(std::int32_t start, std::int32_t count, const char16_t* name,
                                    IEnumTextRanges** ranges) = 0;
    // An empty or null name takes the label off the range.
    virtual HRESULT SetLabel(std::int32_t start, std::int32_t count, const char16_t* name) = 0;

protected:
    ~IDesignTextLayout() override = default;
};

constexpr std::int32_t kTextTop = 0;
constexpr std::int32_t kTextMiddle = 1;
constexpr std::int32_t kTextBottom = 2;
constexpr std::int32_t kWordWrapOff = 0;
constexpr std::int32_t kWordWrapOn = 3;

class IDesignTextFrame : public IDesignTextLayout {
public:
    // kTextTop … kTextBottom; others E_INVALIDARG.
    virtual HRESULT GetVerticalAlignment(std::int32_t* alignment) = 0;
    virtual HRESULT SetVerticalAlignment(std::int32_t alignment) = 0;
    // kWordWrapOff or kWordWrapOn (lines break at the frame's width); others E_INVALIDARG.
    virtual HRESULT GetWordWrap(std::int32_t* wrap) = 0;
    virtual HRESULT SetWordWrap(std::int32_t wrap) = 0;

protected:
    ~IDesignTextFrame() override = default;
};

// A curved text is one line drawn along the upper arc of the ellipse inscribed in its frame,
// from its left end over the top to its right end, each character upright to the arc with
// its baseline on it; the ellipse stands the tallest character's ascent inside the frame, so
// that the letters do too. The horizontal alignment puts the line at the arc's left end, in
// its middle or at its right end. Sizes are raw as for DesignTextObject, without fitting.
class ICurvedText : public IUnknown {
public:
    // Each character's advance along the arc times the spacing (1.0 as the font gives it, 0
    // all on one spot); below 0 E_INVALIDARG.
    virtual HRESULT GetLetterSpacing(double* spacing) = 0;
    virtual HRESULT SetLetterSpacing(double spacing) = 0;
    virtual HRESULT GetSizeExtent(PageExtent* extent) = 0;
    virtual HRESULT SetSizeExtent(const PageExtent& extent) = 0;
    virtual HRESULT GetScaleFactor(double* factor) = 0;
    virtual HRESULT SetScaleFactor(double factor) = 0;
    // 0 left, 1 centre, 2 right; others E_INVALIDARG.
    virtual HRESULT GetHorizontalAlignment(std::int32_t* alignment) = 0;
    virtual HRESULT SetHorizontalAlignment(std::int32_t alignment) = 0;

protected:
    ~ICurvedText() override = default;
};

// The characters of a text element with their formats, as a program rewrites them piece by
// piece: the curved text's content, and the plain text's as well. Characters go in at the
// insertion point, which follows what was inserted; until a program sets it, it stands before
// the terminating position, so that inserted text is appended.
class IFormattedText : public IUnknown {
public:
    virtual HRESULT GetLength(std::int32_t* length) = 0;
    // 0 … length - 1, else E_INVALIDARG.
    virtual HRESULT SetInsertionPoint(std::int32_t position) = 0;
    virtual HRESULT GetInsertionFormat(qyvImage::TextCharFormat* format) = 0;
    virtual HRESULT SetInsertionFormat(const qyvImage::TextCharFormat& format) = 0;
    // Inserts length characters (-1 up to a zero) of the insertion format at the insertion point.
    virtual HRESULT InsertText(const char16_t* text, std::int32_t length) = 0;
    // The terminating position stays.
    virtual HRESULT DeleteRange(std::int32_t start, std::int32_t count) = 0;
    virtual HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) = 0;
    virtual HRESULT GetCharFormat(std::int32_t start, std::int32_t count, qyvImage::TextCharFormat* format) = 0;
    virtual HRESULT SetCharFormat(std::int32_t start, std::int32_t count, const qyvImage::TextCharFormat& format) = 0;
    virtual HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last,
                                   IEnumTextRanges** runs) = 0;

protected:
    ~IFormattedText() override = default;
};

// The paragraph formats of a text whose paragraphs have formats of their own (the plain
// text's); the curved text, one line, lacks it.
class IParagraphFormats : public IUnknown {
public:
    virtual HRESULT GetParaFormat(std::int32_t start, std::int32_t count, qyvImage::TextParaFormat* format) = 0;
    virtual HRESULT SetParaFormat(std::int32_t start, std::int32_t count, const qyvImage::TextParaFormat& format) = 0;

protected:
    ~IParagraphFormats() override = default;
};

class ICurvedTextLabels : public IUnknown {
public:
    virtual HRESULT EnumLabelNames(std::int32_t start, std::int32_t count, IEnumLabelNames** names) = 0;
    virtual HRESULT EnumLabelRanges(std::int32_t start, std::int32_t count, const char16_t* name,
                                    IEnumTextRanges** ranges) = 0;
    // As IDesignTextLayout::SetLabel, so that an editor can carry labels back.
    virtual HRESULT SetLabel(std::int32_t start, std::int32_t count, const char16_t* name) = 0;

protected:
    ~ICurvedTextLabels() override = default;
};

constexpr CLSID CLSID_DesignTextObject = {0x305D0C9E, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IDesignText = {0x305D0C9F, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IDesignTextLayout = {0x305D0CA1, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IDesignTextFrame = {0xAAEEDBF6, 0xAE0A, 0x4081, {0x9A, 0xE3, 0xA5, 0xF8, 0x38, 0x0A, 0xF3, 0xD7}};
constexpr CLSID CLSID_CurvedTextObject = {0xA0B1F360, 0x20F9, 0x4ECC, {0x88, 0x25, 0x45, 0xF3, 0x1B, 0x5D, 0x25, 0x7F}};
constexpr IID IID_ICurvedText = {0xA0B1F361, 0x20F9, 0x4ECC, {0x88, 0x25, 0x45, 0xF3, 0x1B, 0x5D, 0x25, 0x7F}};
constexpr IID IID_IFormattedText = {0x369B7630, 0x027D, 0x44F5, {0xBB, 0x9C, 0xC0, 0x74, 0xC5, 0x7C, 0x7E, 0x63}};
constexpr IID IID_IParagraphFormats = {0x369B7631, 0x027D, 0x44F5, {0xBB, 0x9C, 0xC0, 0x74, 0xC5, 0x7C, 0x7E, 0x63}};
constexpr IID IID_ICurvedTextLabels = {0x369B7632, 0x027D, 0x44F5, {0xBB, 0x9C, 0xC0, 0x74, 0xC5, 0x7C, 0x7E, 0x63}};
constexpr IID IID_IEnumTextRanges = {0xF5535FEE, 0x9C56, 0x45C7, {0xAC, 0x41, 0xA9, 0x13, 0xA6, 0xAB, 0x4D, 0xA5}};
// Our own: the engine's string enumerator for label names.
constexpr IID IID_IEnumLabelNames = {0xF5535FEF, 0x9C56, 0x45C7, {0xAC, 0x41, 0xA9, 0x13, 0xA6, 0xAB, 0x4D, 0xA5}};
