// The row slots of the faces model: they move faces between rows and places through the face
// records, then announce only the cells that changed.

#include "groupnames/models/groupnamesfacesmodel.h"

#include "groupnames/models/groupnamesfacesmodelarranger.h"
#include "groupnames/models/groupnameslog.h"

#include <algorithm>

namespace {

// Gives the faces that pass the filter value2 where member held value1 and the other way round;
// returns the faces that changed, in face order.
template <typename Within>
QList<int> Exchange(QList<GroupNameFace>& faces, std::int32_t GroupNameFace::*member, int value1, int value2,
                    Within within)
{
    // With values 0 and 2, faces at 0 go to 2 and those at 2 go to 0. If no face holds one of the
    // values, the others simply move there; equal values change nothing and return an empty list.
    QList<int> changed;
    for (int face_ix = 0; face_ix < faces.size(); ++face_ix) {
        GroupNameFace& face = faces[face_ix];
        if (!within(face))
            continue;
        const int before = face.*member;
        // Compares the value from before the write, in an else chain, so that a face just moved to
        // value2 is not moved straight back.
        if (before == value1)
            face.*member = value2;
        else if (before == value2)
            face.*member = value1;
        if (face.*member != before)
            changed.append(face_ix);
    }
    return changed;
}

} // namespace

// Sends one signal per face, as the faces of a row can lie anywhere in the model and seldom form
// one range. The indexes must be valid at the time of the call, that is, after any insertion or
// removal.
void GroupNamesFacesModel::announceCells(const QList<int>& face_ixs, int column)
{
    for (int face_ix : face_ixs) {
        const QModelIndex cell = index(face_ix, column);
        emit dataChanged(cell, cell);
    }
}

void GroupNamesFacesModel::arranged()
{
    emit facesArranged();
    emit changed();
}

void GroupNamesFacesModel::removeRow(int row)
{
    // Closes the gap the row leaves: with rows 0, 1 and 2, removing row 1 puts its faces in no row
    // and turns row 2 into row 1. No face is deleted.
    QList<int> moved;
    for (int face_ix = 0; face_ix < m_faces.size(); ++face_ix) {
        GroupNameFace& face = m_faces[face_ix];
        if (face.row == -1)
            continue;
        if (face.row == row) {
            face.row = -1;
            moved.append(face_ix);
        } else if (face.row > row) {
            --face.row;
            moved.append(face_ix);
        }
    }
    m_stale = true;
    announceCells(moved, ColumnRow);
    arranged();
}

void GroupNamesFacesModel::swapRows(int row1, int row2)
{
    const QList<int> moved =
        Exchange(m_faces, &GroupNameFace::row, row1, row2, [](const GroupNameFace&) { return true; });
    m_stale = true;
    announceCells(moved, ColumnRow);
    arranged();
}

int GroupNamesFacesModel::insertRowName(int row, int position)
{
    // The count of names is the next free position as long as the row is numbered from 0 without
    // gaps: three names at 0, 1 and 2 give 3.
    if (position == -1)
        position = rowNameCount(row);
    QList<int> shifted;
    // Makes room first: inserting at 1 in a row with places 0, 1 and 2 moves the last two to 2 and
    // 3.
    for (int face_ix = 0; face_ix < m_faces.size(); ++face_ix) {
        GroupNameFace& face = m_faces[face_ix];
        if (face.row == row && face.position >= position) {
            ++face.position;
            shifted.append(face_ix);
        }
    }
    const int added = faceCount();
    beginInsertRows({}, added, added);
    // The new face goes to the end of the list whatever its position, so existing face indexes,
    // those in shifted included, stay valid.
    m_faces.append(GroupNameFace(row, position));
    m_stale = true;
    endInsertRows();
    announceCells(shifted, ColumnPosition);
    emit faceAdded(added);
    arranged();
    return added;
}

void GroupNamesFacesModel::removeRowName(int row, int position)
{
    const QModelIndex found = faceAt(row, position, ColumnPosition);
    if (!found.isValid())
        return;
    // The number is kept in a variable because the model index no longer stands for this face once
    // the row is gone.
    const int removed = found.row();
    beginRemoveRows({}, removed, removed);
    m_faces.removeAt(removed);
    m_stale = true;
    endRemoveRows();
    // Collected after the removal, since faces behind the removed one have moved down by one
    // index. Removing place 1 of 0 to 3 turns places 2 and 3 into 1 and 2.
    QList<int> shifted;
    for (int face_ix = 0; face_ix < m_faces.size(); ++face_ix) {
        GroupNameFace& face = m_faces[face_ix];
        if (face.row == row && face.position > position) {
            --face.position;
            shifted.append(face_ix);
        }
    }
    announceCells(shifted, ColumnPosition);
    arranged();
}

void GroupNamesFacesModel::swapRowNames(int row, int position1, int position2)
{
    // The filter keeps the exchange inside one row; the same positions in other rows are left
    // alone.
    const QList<int> moved = Exchange(m_faces, &GroupNameFace::position, position1, position2,
                                      [row](const GroupNameFace& face) { return face.row == row; });
    m_stale = true;
    announceCells(moved, ColumnPosition);
    arranged();
}

void GroupNamesFacesModel::orphanAll()
{
    // Without faces the range below would end at row -1, and there is nothing to announce.
    if (m_faces.isEmpty())
        return;
    for (GroupNameFace& face : m_faces) {
        face.row = -1;
        face.position = -1;
    }
    m_stale = true;
    // One range serves all faces, as Row and Position are neighbouring columns. The faces keep
    // their boxes and names.
    emit dataChanged(index(0, ColumnRow), index(faceCount() - 1, ColumnPosition));
    arranged();
}

void GroupNamesFacesModel::moveRowNames(QList<int> face_ixs, int row, int position)
{
    // Counts the row as it stands before the move, moved faces included, which matches the
    // arranger: it takes places in terms of the current rows.
    if (position == -1)
        position = rowNameCount(row);
    QList<int> ordered;
    for (int face_ix : face_ixs) {
        if (face_ix >= 0 && face_ix < faceCount())
            ordered.append(face_ix);
        else
            qCWarning(lcGroupNames) << "faces model: cannot move face" << face_ix << "of" << faceCount();
    }
    // The moved faces keep their order: by old row, then old place.
    std::sort(ordered.begin(), ordered.end(), [this](int a, int b) { return facePosition(a) < facePosition(b); });
    const std::unique_ptr<Arranger> arranger = createArranger();
    for (int face_ix : ordered)
        arranger->place(face_ix, row, position++);
    arranger->arrange();
    arranged();
}
