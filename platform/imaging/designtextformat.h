#pragma once

#include "imaging/textformat.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// The format records design text elements exchange with their editors. They pass by address
// as fixed little-endian layouts, so the structs below are those layouts and never change.
namespace qyvImage {

// Character format, 96 bytes:
//   0  uint32  size of the record (96)
//   4  uint32  mask: the fields meant (in a question, those asked for; in an answer, those
//              the same over the whole range)
//   8  double  size (kTextCharSize) in the text's raw unit: a fraction of its size extent's
//              width
//  16  uint32  effects: kTextEffectBold, kTextEffectItalic, kTextEffectUnderline,
//              kTextEffectStrikeOut
//  20  uint32  colour 0x00BBGGRR (kTextCharColour)
//  24  uint16  code page of the characters (kTextCharCodePage)
//  27  uint8   a byte that travels with the face (set to 0 whenever the face is set)
//  28  uint16  flag word (kTextCharFlags)
//  30  uint16  opacity 0 … 255 (kTextCharOpacity)
//  32  32 × UTF-16 face name, zero-terminated, 31 characters at most (kTextCharFace)
// Every other byte is zero. The text elements draw no strike-out and keep neither a code page
// (their characters are Unicode) nor a flag word, so their answers never set those three.
constexpr std::uint32_t kTextCharFormatSize = 96;
constexpr std::uint32_t kTextCharSize = 0x01;
constexpr std::uint32_t kTextCharBold = 0x02;
constexpr std::uint32_t kTextCharItalic = 0x04;
constexpr std::uint32_t kTextCharUnderline = 0x08;
constexpr std::uint32_t kTextCharStrikeOut = 0x10;
constexpr std::uint32_t kTextCharColour = 0x20;
constexpr std::uint32_t kTextCharCodePage = 0x40;
constexpr std::uint32_t kTextCharFace = 0x100;
constexpr std::uint32_t kTextCharFlags = 0x200;
constexpr std::uint32_t kTextCharOpacity = 0x400;
// The question for every field an editor shows.
constexpr std::uint32_t kTextCharEverything = 0x53F;
constexpr std::uint32_t kTextCharFields = kTextCharSize | kTextCharBold | kTextCharItalic | kTextCharUnderline
    | kTextCharColour | kTextCharFace | kTextCharOpacity;
constexpr std::uint32_t kTextEffectBold = 1;
constexpr std::uint32_t kTextEffectItalic = 2;
constexpr std::uint32_t kTextEffectUnderline = 4;
constexpr std::uint32_t kTextEffectStrikeOut = 8;
constexpr int kTextFaceCapacity = 32;

struct TextCharFormat {
    std::uint32_t cbSize = kTextCharFormatSize;
    std::uint32_t mask = 0;
    double size = 0.0;
    std::uint32_t effects = 0;
    std::uint32_t colour = 0;
    std::uint16_t codePage = 0;
    std::uint8_t reserved26 = 0;
    std::uint8_t faceByte = 0;
    std::uint16_t flags = 0;
    std::uint16_t opacity = 0;
    char16_t face[kTextFaceCapacity] = {};

    QString Face() const;
    // Cut to 31 characters; the byte that travels with the face becomes 0.
    void SetFace(const QString& name);
};
static_assert(sizeof(TextCharFormat) == kTextCharFormatSize);
static_assert(offsetof(TextCharFormat, size) == 8 && offsetof(TextCharFormat, effects) == 16
              && offsetof(TextCharFormat, colour) == 20 && offsetof(TextCharFormat, codePage) == 24
              && offsetof(TextCharFormat, faceByte) == 27 && offsetof(TextCharFormat, flags) == 28
              && offsetof(TextCharFormat, opacity) == 30 && offsetof(TextCharFormat, face) == 32);

// Paragraph format, 16 bytes: uint32 size (16), uint32 mask (kTextParaAlignment), uint32
// horizontal alignment (0 left, 1 centre, 2 right), uint32 zero.
constexpr std::uint32_t kTextParaFormatSize = 16;
constexpr std::uint32_t kTextParaAlignment = 0x01;

struct TextParaFormat {
    std::uint32_t cbSize = kTextParaFormatSize;
    std::uint32_t mask = 0;
    std::uint32_t alignment = 0;
    std::uint32_t reserved = 0;
};
static_assert(sizeof(TextParaFormat) == kTextParaFormatSize);

// An editor edits a design text through the text item's calls, so the two character records
// translate into each other. Sizes are raw fractions of a width there and whole twentieths of
// a point here: a raw 1.0 stands for kItemTwipsPerRaw twentieths, fine enough that a size read
// and written back comes back to within a ten-millionth. The item's record has no opacity, no
// byte that travels with the face and no flag word, and the design text keeps no strike-out
// and no code page, so those fields drop out of the masks.
constexpr double kItemTwipsPerRaw = 1.0e7;
CharFormat ItemCharFormat(const TextCharFormat& format);
TextCharFormat DesignCharFormat(const CharFormat& format);

} // namespace qyvImage
