#pragma once

#include <QString>

// How printing places the index line, the text printed next to each image: one set for the
// program, kept in the profile section "Index Line", loaded at start-up and saved at exit.
struct IndexLineSettings {
    // Line height in points ("Height"); printing may shrink it to fit.
    int height = 12;
    // Space between image and line in percent of the line height ("Gap").
    int gap = 50;
    // Where the line may go relative to the image ("Position"): 0 free, 1 to either side,
    // 2 above or below.
    int position = 0;
    // 0 left, 1 right, 2 centred ("Align").
    int alignment = 0;
    // The template; "@" and a code letter is replaced per image ("Text").
    QString text = QStringLiteral("@f @D @T @n @q @p");

    friend bool operator==(const IndexLineSettings&, const IndexLineSettings&) = default;
};

IndexLineSettings& TheIndexLineSettings();

// A position or alignment as the settings take it: 0 to 2 kept, anything else 0.
int IndexLineChoice(int value);

// A missing value keeps the value held; a position or alignment outside 0..2 becomes 0.
void LoadIndexLineSettings();
void SaveIndexLineSettings();
