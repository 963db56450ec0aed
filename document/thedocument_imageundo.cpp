// The chroma-key changes of images as one undo history: each change made through the document
// is recorded, and Undo and Redo put recorded settings back through the same path without
// recording them again.

#include "document/thedocument.h"

#include "document/images/chromakey.h"

#include <QScopedValueRollback>

#include <memory>

void CTheDocument::SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key)
{
    ImageChromaKey current = Images().GetImageChromaKey(image);
    if (current == key)
        return;
    if (!m_replayingUndo) {
        AddUndoEntry(UndoEntry{image, std::make_shared<const ImageChromaKey>(std::move(current)),
                               std::make_shared<const ImageChromaKey>(key)});
    }
    Images().SetImageChromaKey(image, key);
}

void CTheDocument::Undo()
{
    const UndoRing<UndoEntry>::Step* step = m_undoRing.Undo();
    if (!step)
        return;
    // Cleared again however the replay ends, so that a failed restore does not leave later
    // changes unrecorded.
    const QScopedValueRollback<bool> replaying(m_replayingUndo, true);
    for (auto entry = step->rbegin(); entry != step->rend(); ++entry)
        SetImageChromaKey(entry->imageId, *entry->before);
}

void CTheDocument::Redo()
{
    const UndoRing<UndoEntry>::Step* step = m_undoRing.Redo();
    if (!step)
        return;
    const QScopedValueRollback<bool> replaying(m_replayingUndo, true);
    for (const UndoEntry& entry : *step)
        SetImageChromaKey(entry.imageId, *entry.after);
}
