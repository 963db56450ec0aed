#pragma once

#include "groupnames/models/groupnamerowpositionarranger.h"
#include "groupnames/models/groupnamesfacesmodel.h"

#include <QVector>

// Applies a batch of moves to the faces model. It reads every face's place once, when it is
// made, so it serves one batch only; arrange() writes back just the cells that change.
class GroupNamesFacesModel::Arranger : public GroupNameRowPositionArranger {
public:
    explicit Arranger(GroupNamesFacesModel* model);

    bool place(int face_ix, int row, int position) override;
    bool orphan(int face_ix) override;
    void arrange() override;

private:
    struct Entry {
        int face_ix = 0;
        int row = -1;
        int position = -1;
        int targetRow = -1;
        int targetPosition = -1;
        bool moved = false;
    };
    bool target(int face_ix, int row, int position);

    GroupNamesFacesModel* m_model;
    QVector<Entry> m_entries;
    int orphanCount = 0;
};
