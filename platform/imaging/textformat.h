#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The format records of the engine's text items (imaging/textinterfaces.h). Both travel as
// fixed-size little-endian records: the text items take and give them by value, and the
// text-image clipboard block carries them byte for byte, so their layout never changes.
namespace qyvImage {

// Character format, 96 bytes, laid out as the design text record (designtextformat.h) is,
// so that both kinds of text exchange the same record with the engine:
//   0  uint32  size of the record (96)
//   4  uint32  mask: which of the fields below are meant (kChar* bits)
//   8  uint32  zero
//  12  int32   size in twentieths of a point (kCharSize)
//  16  uint32  effects (kEffectBold ... kEffectStrikeOut; mask kCharBold ... kCharStrikeOut)
//  20  uint32  colour 0x00BBGGRR (kCharColour)
//  24  uint16  code page of the characters, a Windows code page number (kCharCodePage)
//  26  6 bytes zero
//  32  32 × UTF-16 face name, zero-padded, 31 characters at most (kCharFace)
constexpr std::uint32_t kCharFormatSize = 96;
constexpr std::uint32_t kCharSize = 0x01;
constexpr std::uint32_t kCharBold = 0x02;
constexpr std::uint32_t kCharItalic = 0x04;
constexpr std::uint32_t kCharUnderline = 0x08;
constexpr std::uint32_t kCharStrikeOut = 0x10;
constexpr std::uint32_t kCharColour = 0x20;
constexpr std::uint32_t kCharCodePage = 0x40;
constexpr std::uint32_t kCharFace = 0x100;
constexpr std::uint32_t kCharEffects = kCharBold | kCharItalic | kCharUnderline | kCharStrikeOut;
constexpr std::uint32_t kCharAll = kCharSize | kCharEffects | kCharColour | kCharCodePage | kCharFace;
constexpr std::uint32_t kEffectBold = 1;
constexpr std::uint32_t kEffectItalic = 2;
constexpr std::uint32_t kEffectUnderline = 4;
constexpr std::uint32_t kEffectStrikeOut = 8;
constexpr int kFaceNameCapacity = 32;

// The mask bit of each effect bit.
struct EffectField {
    std::uint32_t effect;
    std::uint32_t mask;
};
constexpr EffectField kEffectFields[] = {
    {kEffectBold, kCharBold}, {kEffectItalic, kCharItalic}, {kEffectUnderline, kCharUnderline},
    {kEffectStrikeOut, kCharStrikeOut}};

struct CharFormat {
    std::uint32_t size = kCharFormatSize;
    std::uint32_t mask = 0;
    std::uint32_t effects = 0;
    std::int32_t twips = 240;
    std::uint32_t colour = 0;
    std::uint16_t codePage = 0;
    QString face = QStringLiteral("Sans Serif");

    // The fields of other that mask names (and other's mask has) replace this record's.
    void Apply(const CharFormat& other, std::uint32_t fieldMask);
    // The fields (kChar* bits) whose values differ from other's, whatever the masks say.
    std::uint32_t DifferingFields(const CharFormat& other) const;
    // The fields both masks name are equal.
    bool SameAs(const CharFormat& other) const { return (DifferingFields(other) & mask & other.mask) == 0; }
};

// Paragraph format, 16 bytes:
//   0  uint32  size of the record (16)
//   4  uint32  mask (kPara* bits)
//   8  int32   alignment: kAlignLeft, kAlignCentre or kAlignRight
//  12  int32   line spacing in percent of the font's line height (100 single)
constexpr std::uint32_t kParaFormatSize = 16;
constexpr std::uint32_t kParaAlignment = 0x01;
constexpr std::uint32_t kParaLineSpacing = 0x02;
constexpr std::uint32_t kParaAll = 0x03;
constexpr std::int32_t kAlignLeft = 0;
constexpr std::int32_t kAlignCentre = 1;
constexpr std::int32_t kAlignRight = 2;

struct ParaFormat {
    std::uint32_t size = kParaFormatSize;
    std::uint32_t mask = 0;
    std::int32_t alignment = kAlignLeft;
    std::int32_t lineSpacing = 100;

    void Apply(const ParaFormat& other, std::uint32_t fieldMask);
    bool operator==(const ParaFormat& other) const = default;
};

// The records as bytes; reading takes exactly the record's size from data (the caller checks
// that many bytes are there) and gives the record with its stored size and mask.
QByteArray CharFormatBytes(const CharFormat& format);
CharFormat CharFormatFromBytes(const char* data);
QByteArray ParaFormatBytes(const ParaFormat& format);
ParaFormat ParaFormatFromBytes(const char* data);

} // namespace qyvImage
