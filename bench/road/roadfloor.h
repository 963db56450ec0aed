#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The work a group day's road cannot do without, timed part by part on the road's own files:
// every input byte read once, each group photo decoded once at the size the Names mode detects
// on, the face detector alone on each decoded photo, and the road's PDF bytes written once;
// each part spread over every core.
struct RoadFloor {
    double read = 0.0;
    double decode = 0.0;
    double detect = 0.0;
    double write = 0.0;
    std::int64_t bytesRead = 0;
    int faces = 0;

    double Total() const { return read + decode + detect + write; }
};

// inputs: every file the road reads; photos: the group photos among them; pdfBytes: what the
// road printed, written once to a file in the folder.
RoadFloor MeasureRoadFloor(const QStringList& inputs, const QStringList& photos, std::int64_t pdfBytes,
                           const QString& folder);
