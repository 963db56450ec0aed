#pragma once

// Collects where a batch of faces should go in the rows and then applies the batch at once, so
// that every row ends up numbered from 0 without gaps.
class GroupNameRowPositionArranger {
public:
    virtual ~GroupNameRowPositionArranger();
    // The face goes before whatever stands at (row, position) now; a later call for the same face
    // replaces an earlier one.
    virtual bool place(int face_ix, int row, int position) = 0;
    // The face leaves its row; faces orphaned in one batch keep the order of the calls.
    virtual bool orphan(int face_ix) = 0;
    virtual void arrange() = 0;
};
