#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

// The work a group day's road cannot do without, timed part by part on the road's own files,
// each part done as well as the machine can in the same run: every input byte read once, each
// group photo decoded once at the size the Names mode detects on and the engine's own face
// detector alone on it, holding no more photos at once than the Names mode does; each page's
// picture drawn from its photo and encoded once, on every core; and the road's PDF bytes
// written once.
struct RoadFloor {
    double read = 0.0;
    double decode = 0.0;
    double detect = 0.0;
    double draw = 0.0;
    double write = 0.0;
    std::int64_t bytesRead = 0;
    int faces = 0;
    // The most memory the process held while the floor ran.
    std::int64_t peakBytes = 0;

    double Total() const { return read + decode + detect + draw + write; }
    // The parts the road's print step stands against.
    double Print() const { return draw + write; }
};

// inputs: every file the road reads; photos: the group photos among them, one a page;
// pagePixels: the size of a page's picture in the road's PDF files; pdfBytes: what the road
// printed, written once to a file in the folder.
RoadFloor MeasureRoadFloor(const QStringList& inputs, const QStringList& photos, const QSize& pagePixels,
                           std::int64_t pdfBytes, const QString& folder);

// The most memory the process has held since the last call (or its start), and the count
// begun again.
std::int64_t TakePeakBytes();
