#pragma once

#include "details/detailsfoldersview.h"
#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

class CTheDocument;
class CTheDocumentImpl;

namespace detailstest {

// The tree with the keys a test holds in place of the keyboard's.
class HeldKeysFoldersView : public CDetailsFoldersView {
public:
    using CDetailsFoldersView::CDetailsFoldersView;
    Qt::KeyboardModifiers held;

protected:
    Qt::KeyboardModifiers KeyboardModifiers() const override { return held; }
};

// Answers the tree's question for the selected subjects as the subjects page does.
class SelectedSubjects : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    QList<CObjectID> subjects;
};

// A drag payload as the data pages write it, or with its count set apart from the ids it holds.
QByteArray DragPayloadBytes(const CObjectID& folder, const CObjectID& family, const std::vector<CObjectID>& ids,
                            std::optional<std::uint32_t> count = std::nullopt);

// What the user's session with the tree made.
struct TreeSessionIds {
    CObjectID school, classA, club, hall, pupil, visitor;
};

// A session on the open job, empty but for its fields: a tree over it shows the three roots
// alone; folders and subjects are made, a folder is made and named while a family is chosen,
// folders are dragged onto a child of their own and onto empty space, subjects are dropped
// onto "Folders" and, linking, onto "All", and Ctrl+G makes a family of two subjects.
TreeSessionIds RunTreeSession(CTheDocument& document);
// What the session left, as a back end that read the job afresh finds it.
void ExpectTreeSession(CTheDocumentImpl& reader, const TreeSessionIds& ids);

} // namespace detailstest
