#pragma once

#include "groupnames/arrange/groupnamesfacesarranger.h"

// Links each face to its nearest left neighbour in a series of ever looser sweeps (first level
// and close, then more tilted and farther), then reads the rows off the links.
class GroupNamesFacesArrangerImpl : public GroupNamesFacesArranger {
public:
    QList<QList<Face>> arrange(const QList<Face>& faces) const override;
};
