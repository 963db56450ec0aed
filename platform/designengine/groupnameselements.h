#pragma once

#include "com/unknown.h"
#include "oleauto/bstr.h"
#include "oleauto/varianttypes.h"

#include <QFont>

#include <cstdint>

// A group-names block: the names of a group photo in rows, each row led by its label. The
// row block lays out one line per row, "label: name, name, …"; the column block turns that
// round: one column per row, its label on top and its names below, one a line. All text is
// drawn at one size, the fonts' common maximum size, made smaller where the content would
// not fit the frame: "scale labels" shrinks the labels with the names, else they keep the
// maximum size. The gaps are percent of that size: the first between a label and its names
// (row block) or between columns (column block), the second between rows (row block) or
// between a label and its names (column block). Colours are OLE colours (0x00BBGGRR).
//
// Fonts pass as QFont; only the family, point size, bold, italic, underline and strikeout
// are kept. A font without a family or with a size that is not above 0 is E_INVALIDARG.
class IGroupNamesBlock : public IUnknown {
public:
    virtual HRESULT GetLabelsFont(QFont* font) = 0;
    virtual HRESULT PutLabelsFont(const QFont& font) = 0;
    virtual HRESULT GetLabelsColour(std::uint32_t* colour) = 0;
    virtual HRESULT PutLabelsColour(std::uint32_t colour) = 0;
    virtual HRESULT GetNamesFont(QFont* font) = 0;
    virtual HRESULT PutNamesFont(const QFont& font) = 0;
    virtual HRESULT GetNamesColour(std::uint32_t* colour) = 0;
    virtual HRESULT PutNamesColour(std::uint32_t colour) = 0;
    virtual HRESULT GetScaleLabels(VARIANT_BOOL* scale) = 0;
    virtual HRESULT PutScaleLabels(VARIANT_BOOL scale) = 0;
    virtual HRESULT GetFirstGap(std::int16_t* percent) = 0;
    virtual HRESULT PutFirstGap(std::int16_t percent) = 0;
    virtual HRESULT GetSecondGap(std::int16_t* percent) = 0;
    virtual HRESULT PutSecondGap(std::int16_t percent) = 0;
    virtual HRESULT GetOverallHorizontalUsed(VARIANT_BOOL* used) = 0;
    virtual HRESULT PutOverallHorizontalUsed(VARIANT_BOOL used) = 0;
    // kNamesLeft … kNamesJustified; others E_INVALIDARG.
    virtual HRESULT GetOverallHorizontal(std::int32_t* alignment) = 0;
    virtual HRESULT PutOverallHorizontal(std::int32_t alignment) = 0;
    // kNamesTop … kNamesBottom; others E_INVALIDARG.
    virtual HRESULT GetOverallVertical(std::int32_t* alignment) = 0;
    virtual HRESULT PutOverallVertical(std::int32_t alignment) = 0;
    // Labels (row block) or columns (column block): kNamesLeft … kNamesRight.
    virtual HRESULT GetLabelsAlignment(std::int32_t* alignment) = 0;
    virtual HRESULT PutLabelsAlignment(std::int32_t alignment) = 0;
    // The names within a row's line (row block); the column block keeps it unread.
    virtual HRESULT GetNamesAlignment(std::int32_t* alignment) = 0;
    virtual HRESULT PutNamesAlignment(std::int32_t alignment) = 0;

    // The content: rows in order, each a label and its names.
    virtual HRESULT GetRowCount(std::int32_t* count) = 0;
    virtual HRESULT GetRowLabel(std::int32_t row, BSTR* label) = 0;
    virtual HRESULT GetNameCount(std::int32_t row, std::int32_t* count) = 0;
    virtual HRESULT GetName(std::int32_t row, std::int32_t index, BSTR* name) = 0;
    // A row or name index outside the content is E_INVALIDARG; a null text is empty.
    virtual HRESULT AddRow(const char16_t* label, std::int32_t* row) = 0;
    virtual HRESULT AddName(std::int32_t row, const char16_t* name) = 0;
    virtual HRESULT RemoveAllRows() = 0;

protected:
    ~IGroupNamesBlock() override = default;
};

class IGroupNamesElement : public IGroupNamesBlock {
protected:
    ~IGroupNamesElement() override = default;
};

class IGroupNamesVerticalElement : public IGroupNamesBlock {
protected:
    ~IGroupNamesVerticalElement() override = default;
};

constexpr std::int32_t kNamesLeft = 0;
constexpr std::int32_t kNamesCentre = 1;
constexpr std::int32_t kNamesRight = 2;
constexpr std::int32_t kNamesJustified = 3;
constexpr std::int32_t kNamesTop = 0;
constexpr std::int32_t kNamesMiddle = 1;
constexpr std::int32_t kNamesBottom = 2;

constexpr IID IID_IGroupNamesElement = {0x251D3E11, 0xD6B6, 0x11D3, {0x99, 0xFB, 0x00, 0x80, 0xC8, 0xBA, 0xD7, 0xD8}};
constexpr CLSID CLSID_GroupNamesElement = {0x251D3E10, 0xD6B6, 0x11D3, {0x99, 0xFB, 0x00, 0x80, 0xC8, 0xBA, 0xD7, 0xD8}};
constexpr IID IID_IGroupNamesVerticalElement = {0x3514AEDF, 0xE684, 0x43FE, {0xA7, 0x36, 0x92, 0xED, 0x04, 0x9F, 0x19, 0x2E}};
constexpr CLSID CLSID_GroupNamesVerticalElement = {0x819100B5, 0x6CAE, 0x4711, {0x96, 0x61, 0x05, 0xBC, 0x87, 0xAA, 0xB4, 0x41}};
