#pragma once

#include <QString>

#include <cstdint>

// How the rows of a group photo are titled. A plain value, copied freely; every member has its
// default, so that a value may be written naming only the fields that differ.
struct RowNamesOptions {
    // Off: no titles at all.
    bool Enabled = true;
    // How the row's number is spelled, as the settings store it: 0–3 digits, number words,
    // ordinal digits, ordinal words. An unknown stored value falls back to digits, so a
    // damaged setting still gives titles.
    std::int32_t Naming = 0;
    // 0 the top (back) row is row one, 1 the bottom (front) row is; any other value counts as 0.
    std::int32_t Order = 0;
    bool BackNameOn = false;
    QString BackName {};
    bool FrontNameOn = false;
    QString FrontName {};
    // A group of a single row is titled with this.
    bool Override1On = false;
    QString Override1Single {};
    // The middle row of a group of exactly three rows is titled with this.
    bool Override3On = false;
    QString Override3Middle {};
    // Stands for the word "Row" in every title when not empty.
    QString ReplaceRow {};
    QString Prepend {};
    QString Append {};
    // Edited by the dialog when it is asked to show it; no title uses it.
    QString Delimiter {};

    friend bool operator==(const RowNamesOptions&, const RowNamesOptions&) = default;
};
