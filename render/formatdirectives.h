#pragma once

#include <QString>

#include <cstdint>

// The character settings a directive text asks for, such as "//B//I-//C:255,0,0": each
// directive starts with a run of '/' and one letter (B bold, I italic, U underline,
// S strike-out, C colour, F face, O the O value); a text holding no directive at all is read
// as a bare colour of three numbers. Letters the parser does not know are passed over.
struct FormatDirectives {
    explicit FormatDirectives(const QString& text);

    // Whether the text said anything at all, so that a field holding ordinary words changes
    // no format.
    bool any = false;
    bool hasColour = false;
    // 0x00BBGGRR.
    std::uint32_t colour = 0;
    bool hasO = false;
    std::uint8_t oValue = 255;
    bool hasFace = false;
    QString face;
    // 0 leaves the effect as it is, 1 switches it on, -1 off.
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t underline = 0;
    std::int32_t strikeOut = 0;
};
