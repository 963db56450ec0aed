#pragma once

#include "document/groupnames/face.h"

#include <QList>

#include <memory>

// Sorts the faces found in a group photo into rows: each row left to right, the top row first.
// A pure function of the face boxes.
class GroupNamesFacesArranger {
public:
    static std::unique_ptr<GroupNamesFacesArranger> create();

    virtual ~GroupNamesFacesArranger();
    // Every face comes back in exactly one row.
    virtual QList<QList<Face>> arrange(const QList<Face>& faces) const = 0;
};
