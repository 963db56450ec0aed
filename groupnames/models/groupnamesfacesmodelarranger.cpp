/*
 * Collects target places for faces, then renumbers the positions of every row in one sort. The
 * constructor takes a snapshot of each face's place; place and orphan only mark entries in that
 * snapshot, and arrange works out the final order and writes it back. Nothing reaches the model
 * before arrange.
 */
#include "groupnames/models/groupnamesfacesmodelarranger.h"

#include "groupnames/models/groupnameslog.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace {

// A template because Entry is a private nested type that a free function cannot name.
template <typename Entry>
QPair<int, int> EffectivePlace(const Entry& entry)
{
    return entry.moved ? qMakePair(entry.targetRow, entry.targetPosition) : qMakePair(entry.row, entry.position);
}

} // namespace

GroupNamesFacesModel::Arranger::Arranger(GroupNamesFacesModel* model)
    : m_model(model)
{
    // The places as the table shows them for editing, so a face in no row reads as -1.
    for (int face_ix = 0; face_ix < model->faceCount(); ++face_ix) {
        Entry entry;
        entry.face_ix = face_ix;
        entry.row = model->data(model->index(face_ix, ColumnRow), Qt::EditRole).toInt();
        entry.position = model->data(model->index(face_ix, ColumnPosition), Qt::EditRole).toInt();
        m_entries.append(entry);
    }
}

bool GroupNamesFacesModel::Arranger::target(int face_ix, int row, int position)
{
    if (face_ix < 0 || face_ix >= m_entries.size()) {
        qCWarning(lcGroupNames) << "row arranger: no face" << face_ix << "among" << m_entries.size();
        return false;
    }
    Entry& entry = m_entries[face_ix];
    entry.targetRow = row;
    entry.targetPosition = position;
    entry.moved = true;
    return true;
}

bool GroupNamesFacesModel::Arranger::place(int face_ix, int row, int position)
{
    return target(face_ix, row, position);
}

bool GroupNamesFacesModel::Arranger::orphan(int face_ix)
{
    if (!target(face_ix, -1, orphanCount))
        return false;
    // The running count serves as the target position, so orphans keep the order of the calls; a
    // refused index uses up no number.
    ++orphanCount;
    return true;
}

void GroupNamesFacesModel::Arranger::arrange()
{
    QVector<Entry> sorted = m_entries;
    // A moved face goes before the face that holds its target place now.
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        const auto placeA = EffectivePlace(a);
        const auto placeB = EffectivePlace(b);
        if (placeA != placeB)
            return placeA < placeB;
        if (a.moved != b.moved)
            return a.moved;
        return qMakePair(a.row, a.position) < qMakePair(b.row, b.position);
    });
    QHash<int, int> counters;
    QVector<int> positions(m_entries.size());
    // Only the sorted order counts: each row is numbered from 0 without gaps. With A, B, C at 0,
    // 1, 2 and C targeted to 0, C sorts before A, which gives C 0, A 1, B 2.
    for (const Entry& entry : sorted)
        positions[entry.face_ix] = counters[EffectivePlace(entry).first]++;
    for (const Entry& entry : m_entries) {
        const int row = EffectivePlace(entry).first;
        if (row != entry.row)
            m_model->setData(m_model->index(entry.face_ix, ColumnRow), row, Qt::EditRole);
        // Compared with the snapshot, so an unmoved face is written too when others shift its
        // position.
        if (positions[entry.face_ix] != entry.position)
            m_model->setData(m_model->index(entry.face_ix, ColumnPosition), positions[entry.face_ix], Qt::EditRole);
    }
}
