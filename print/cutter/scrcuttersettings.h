#pragma once

#include <QString>

#include <array>
#include <cstdint>

// What the cutter's batches and its setup share: where the batch files go, the cycle of batch
// numbers with the one the next batch takes, the side of the barcode strip, the four envelope
// lines and the header page's width in inches. One record for the process, whichever cutter
// object is alive; user-interface thread only.
struct ScrCutterSettings {
    static constexpr std::uint32_t kLowestBatch = 32767;
    static constexpr std::uint32_t kHighestBatch = 65530;

    QString path;
    std::uint32_t batchFrom = kLowestBatch;
    std::uint32_t batchTo = kHighestBatch;
    std::uint32_t batchNext = kLowestBatch;
    bool otherSide = false;
    std::array<QString, 4> lines;
    // Only ever read: a width set by hand in the profile stays as it was written.
    double headerWidth = 5.0;
};

ScrCutterSettings& TheScrCutterSettings();

// The profile section of the cutter of that name.
QString ScrCutterSection(const QString& cutterName);
// Values missing from the profile keep what the process already holds.
void LoadScrCutterSettings(const QString& cutterName);
// Writes every value but the header width.
void SaveScrCutterSettings(const QString& cutterName);
