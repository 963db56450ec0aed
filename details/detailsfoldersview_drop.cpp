// The Details tree's drops: folders moved inside the tree, and subjects and families dragged
// from the data pages onto folders, family sets and families.

#include "details/detailsdragpayload.h"
#include "details/detailsfoldersview.h"
#include "details/detailslog.h"
#include "document/details/detailsvalues.h"
#include "document/thedocument.h"
#include "shell/controls/clipboardformat.h"
#include "shell/mytreectrl.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>


namespace {

QString SubjectsMime()
{
    return ClipboardFormatMimeType(QStringLiteral("vq_qel_ItemIDs"));
}

QString FamiliesMime()
{
    return ClipboardFormatMimeType(QStringLiteral("vq_qel_FamilyIDs"));
}

} // namespace

QString CDetailsFoldersView::FolderDragFormat()
{
    return QStringLiteral("application/x-brevanto-details-folder");
}

Qt::DropAction CDetailsFoldersView::DropEffect(const QMimeData* data, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (data->hasFormat(SubjectsMime())) {
        if (ctrl && (modifiers & Qt::ShiftModifier))
            return Qt::LinkAction;
        return ctrl ? Qt::CopyAction : Qt::MoveAction;
    }
    if (data->hasFormat(FamiliesMime()))
        return ctrl ? Qt::CopyAction : Qt::MoveAction;
    if (data->hasFormat(FolderDragFormat()))
        return Qt::MoveAction;
    return Qt::IgnoreAction;
}

std::unique_ptr<QMimeData> CDetailsFoldersView::DragData(const QTreeWidgetItem* item)
{
    // Only folders move inside the tree; families and sets stay where they are.
    if (!item || KindOf(item) != KindFolder)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(FolderDragFormat(), QString(IdOf(item)).toUtf8());
    return data;
}

void CDetailsFoldersView::StartFolderDrag(QTreeWidgetItem* item)
{
    std::unique_ptr<QMimeData> data = DragData(item);
    if (!data)
        return;
    m_tree->clearSelection();
    auto* drag = new QDrag(m_tree);
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction);
    m_tree->SetDropHighlight(nullptr);
}

bool CDetailsFoldersView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The tree's own Delete key deletes whatever has the focus.
        if (IsObjectSelected() && !IdOf(m_tree->currentItem()).isEmpty())
            DeleteSelected();
        return true;
    }
    if (watched != m_tree->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction effect = DropEffect(drag->mimeData(), drag->keyboardModifiers());
        if (effect == Qt::IgnoreAction) {
            drag->ignore();
            return true;
        }
        QTreeWidgetItem* item = m_tree->itemAt(drag->pos());
        const bool folderDrag = drag->mimeData()->hasFormat(FolderDragFormat());
        if (folderDrag)
            m_tree->SetDropHighlight(item && (KindOf(item) == KindFolder || KindOf(item) == KindFoldersRoot) ? item : nullptr);
        else
            m_tree->SetDropHighlight(item && KindOf(item) != KindAll && KindOf(item) != KindFoldersRoot ? item : nullptr);
        drag->setDropAction(effect);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        m_tree->SetDropHighlight(nullptr);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const Qt::DropAction effect = DropEffect(drop->mimeData(), drop->keyboardModifiers());
        if (effect != Qt::IgnoreAction && Drop(drop->mimeData(), effect, m_tree->itemAt(drop->pos()))) {
            drop->setDropAction(effect);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool CDetailsFoldersView::Drop(const QMimeData* data, Qt::DropAction effect, QTreeWidgetItem* target)
{
    m_tree->SetDropHighlight(nullptr);
    if (!m_document || !m_document->IsOpen())
        return false;
    if (data->hasFormat(FolderDragFormat())) {
        DropFolder(QString::fromUtf8(data->data(FolderDragFormat())), target);
        return true;
    }
    const bool subjects = data->hasFormat(SubjectsMime());
    if (!subjects && !data->hasFormat(FamiliesMime()))
        return false;
    const std::optional<DetailsDragPayload> payload
        = ReadDetailsDragPayload(data->data(subjects ? SubjectsMime() : FamiliesMime()));
    if (!payload)
        return false;
    return subjects ? DropSubjects(*payload, effect, target) : DropFamilies(*payload, effect, target);
}

void CDetailsFoldersView::DropFolder(const CObjectID& folder, QTreeWidgetItem* target)
{
    if (!m_document->FolderExists(folder))
        return;
    // Anything but a folder takes the folder to the root.
    const CObjectID parent = target && KindOf(target) == KindFolder ? IdOf(target) : CObjectID();
    if (parent != folder && parent != m_document->GetFolderParent(folder)) {
        if (m_document->CanMoveFolder(folder, parent))
            m_document->MoveFolder(folder, parent);
        else
            QApplication::beep();
    }
    SelectFolder(folder);
    m_tree->setFocus();
}

bool CDetailsFoldersView::DropSubjects(const DetailsDragPayload& payload, Qt::DropAction effect, QTreeWidgetItem* target)
{
    const ItemKind kind = target ? KindOf(target) : KindAll;
    const CObjectID id = target ? IdOf(target) : CObjectID();
    const bool toFolder = kind == KindFolder;
    const bool toSet = kind == KindFamilySet;
    const bool toFamily = kind == KindFamily;
    const CObjectID targetFolder = toFolder ? id : CObjectID();
    // A family shown as the source says the folder alone does not matter.
    const bool sourceKnown = !payload.SourceFamily.isEmpty() || !payload.SourceFolder.isEmpty();
    if (payload.SourceFamily.isEmpty() && !payload.SourceFolder.isEmpty() && payload.SourceFolder == targetFolder)
        return false;
    std::vector<CObjectID> collected;
    for (const CObjectID& subject : payload.Objects) {
        if (!m_document->SubjectExists(subject))
            continue;
        if (toSet || toFamily) {
            collected.push_back(subject);
            continue;
        }
        const CObjectID home = m_document->GetSubjectHomeFolder(subject);
        const bool homeWasSource = home == payload.SourceFolder;
        if (effect == Qt::LinkAction) {
            if (!toFolder)
                m_document->RemoveSubjectRelationships(subject);
            else if (home != targetFolder)
                m_document->AddSubjectRelationshipFolder(subject, targetFolder);
        } else if (toFolder) {
            m_document->AddSubjectFolder(subject, targetFolder);
        }
        if (effect == Qt::MoveAction) {
            if (sourceKnown) {
                m_document->RemoveSubjectFolder(subject, payload.SourceFolder);
                m_document->RemoveSubjectRelationship(subject, payload.SourceFolder);
            }
            if (homeWasSource)
                m_document->SetSubjectHomeFolder(subject, targetFolder);
        }
    }
    if (toSet) {
        RememberReselect(m_tree->currentItem());
        EditNewFamily(m_document->CreateFamilyFromSubjects(id, CObjectID(), collected, DetailValues()), true);
    } else if (toFamily) {
        for (const CObjectID& subject : collected)
            m_document->AddFamilyMember(id, subject);
    }
    return true;
}

bool CDetailsFoldersView::DropFamilies(const DetailsDragPayload& payload, Qt::DropAction effect, QTreeWidgetItem* target)
{
    const ItemKind kind = target ? KindOf(target) : KindAll;
    if (target && kind != KindFolder && kind != KindAll && kind != KindFoldersRoot)
        return false;
    const CObjectID targetFolder = kind == KindFolder ? IdOf(target) : CObjectID();
    const bool sourceKnown = !payload.SourceFamily.isEmpty() || !payload.SourceFolder.isEmpty();
    if (payload.SourceFamily.isEmpty() && !payload.SourceFolder.isEmpty() && payload.SourceFolder == targetFolder)
        return false;
    for (const CObjectID& family : payload.Objects) {
        if (!m_document->FamilyExists(family))
            continue;
        const bool homeWasSource = m_document->GetFamilyHomeFolder(family) == payload.SourceFolder;
        if (kind == KindFolder)
            m_document->AddFamilyFolder(family, targetFolder);
        if (effect == Qt::MoveAction) {
            if (sourceKnown)
                m_document->RemoveFamilyFolder(family, payload.SourceFolder);
            if (homeWasSource)
                m_document->SetFamilyHomeFolder(family, targetFolder);
        }
    }
    return true;
}
