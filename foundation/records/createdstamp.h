#pragma once

#include <QDateTime>
#include <QString>

// When and by whom a record was created. A new record has no stamp yet (Empty); the back
// end stamps it with the current time in UTC and the creator when it first stores it, and a
// record that already has a stamp keeps it, so that copied and merged records keep their
// origin.
struct CreatedStamp {
    bool Empty = true;
    QDateTime CreatedAt;
    QString CreatedBy;

    bool operator==(const CreatedStamp& other) const = default;
};
