/*
 * Plays a user's session on the folders tree and checks what it leaves in the job. RunTreeSession
 * drives a view over the document with commands, typed keys and drops, and returns the ids of what
 * it made. ExpectTreeSession then looks those ids up through a back end. The steps of the session
 * build on each other, so moving or dropping one changes the final state that the second function
 * expects.
 */
#include "detailstreescenario.h"

#include "details/detailsdatacommands.h"
#include "document/details/detailsvalues.h"
#include "document/details/fieldlist.h"
#include "document/documentevents.h"
#include "document/thedocument.h"
#include "document/thedocumentimpl.h"
#include "foundation/archive/archivememory.h"
#include "shell/commandtarget.h"
#include "shell/controls/clipboardformat.h"
#include "shell/mytreectrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeWidgetItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace detailstest {

namespace {

// Packs the ids as a drag from the given folder, with the family id left null, under the MIME type
// the clipboard format name maps to.
std::unique_ptr<QMimeData> SubjectsDrag(const CObjectID& folder, const std::vector<CObjectID>& subjects)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardFormatMimeType(QStringLiteral("vq_qel_ItemIDs")), DragPayloadBytes(folder, CObjectID(), subjects));
    return data;
}

} // namespace

bool SelectedSubjects::OnEvent(EventSource*, Event& event)
{
    // The answer travels back in the event's own fields. The result is false for a request as for
    // any other event.
    if (auto* request = dynamic_cast<ItemSelectionRequestEvent*>(&event)) {
        request->Answered = true;
        request->Kind = ItemSelectionRequestEvent::Several;
        request->IDs = subjects;
    }
    return false;
}

QByteArray DragPayloadBytes(const CObjectID& folder, const CObjectID& family, const std::vector<CObjectID>& ids,
                            std::optional<std::uint32_t> count)
{
    ArchiveMemory archive;
    CObjectID::Write(archive, folder);
    CObjectID::Write(archive, family);
    // The count follows the two ids and precedes the list. Two ids without a given count write 2;
    // a given count is written as it stands, so a payload can claim more or fewer ids than follow.
    archive.Write32(count.value_or(static_cast<std::uint32_t>(ids.size())));
    for (const CObjectID& id : ids)
        CObjectID::Write(archive, id);
    // The byte array copies the buffer, which belongs to the local archive and ends with it.
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

TreeSessionIds RunTreeSession(CTheDocument& document)
{
    TreeSessionIds ids;
    // Declared ahead of the view, which gets its address, so that it is destroyed after the view.
    CDetailsFoldersViewOwner owner;
    HeldKeysFoldersView view(&document, &owner);
    view.show();
    CMyTreeCtrl& tree = *view.GetTree();
    EXPECT_EQ(tree.topLevelItemCount(), 3);
    for (int index = 0; index < tree.topLevelItemCount(); ++index)
        EXPECT_EQ(tree.topLevelItem(index)->childCount(), 0);
    EXPECT_TRUE(tree.selectedItems().isEmpty());

    document.SetSubjectDetailFields(FieldList({NamedField("Last", DetailSpecialLastName)}));
    // The subjects' values are keyed by field id, so the field has to be in the document before
    // its id is looked up and the subjects are made.
    const CObjectID last = document.GetSubjectDetailFields().GetByName(QStringLiteral("Last")).Id;
    ids.school = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    ids.classA = document.CreateFolder(ids.school, QStringLiteral("Class A"), DetailValues());
    ids.club = document.CreateFolder(CObjectID(), QStringLiteral("Club"), DetailValues());
    ids.pupil = document.CreateSubject(ids.school, QString(), DetailValues().WithValue(last, oleauto::Variant(QStringLiteral("Moss"))));
    ids.visitor = document.CreateSubject(ids.club, QString(), DetailValues().WithValue(last, oleauto::Variant(QStringLiteral("Lee"))));
    // The visitor now lies in both Club and School, and the pupil is linked to Club besides its
    // home in School. The later drops have these memberships to take away.
    document.AddSubjectFolder(ids.visitor, ids.school);
    document.AddSubjectRelationshipFolder(ids.pupil, ids.club);
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Ash"), DetailValues());

    // A folder made while a family is chosen goes to the root; the family is chosen again.
    tree.setCurrentItem(view.FindItem(CDetailsFoldersView::KindFamily, family));
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_NEW_FOLDER));
    QTreeWidgetItem* made = tree.currentItem();
    EXPECT_TRUE(made && CDetailsFoldersView::KindOf(made) == CDetailsFoldersView::KindFolder);
    // Without a current item the id stays null and the session runs on; the expectation above has
    // already recorded the failure.
    ids.hall = made ? CDetailsFoldersView::IdOf(made) : CObjectID();
    // The open label is a line edit inside the tree, and Return ends it as a user would.
    if (auto* editor = tree.findChild<QLineEdit*>()) {
        editor->setText(QStringLiteral("Hall"));
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        ADD_FAILURE() << "the new folder's label is not open";
    }
    // Lets pending events run before the current item is compared with the family.
    QApplication::processEvents();
    EXPECT_EQ(CDetailsFoldersView::IdOf(tree.currentItem()), family);

    // A folder onto its own child stays; onto empty space it becomes a root.
    const auto school = CDetailsFoldersView::DragData(view.FindItem(CDetailsFoldersView::KindFolder, ids.school));
    // The result is not checked here; ExpectTreeSession finds School still at the root.
    view.Drop(school.get(), Qt::MoveAction, view.FindItem(CDetailsFoldersView::KindFolder, ids.classA));
    const auto classA = CDetailsFoldersView::DragData(view.FindItem(CDetailsFoldersView::KindFolder, ids.classA));
    view.Drop(classA.get(), Qt::MoveAction, nullptr);

    // The drag names School as its source, so both subjects leave it. The pupil's home was School
    // and becomes null, while the visitor keeps Club.
    const auto both = SubjectsDrag(ids.school, {ids.pupil, ids.visitor});
    EXPECT_TRUE(view.Drop(both.get(), Qt::MoveAction, view.FindItem(CDetailsFoldersView::KindFoldersRoot, CObjectID())));
    const auto pupil = SubjectsDrag(CObjectID(), {ids.pupil});
    EXPECT_TRUE(view.Drop(pupil.get(), Qt::LinkAction, view.FindItem(CDetailsFoldersView::KindAll, CObjectID())));

    SelectedSubjects selection;
    selection.subjects = {ids.pupil, ids.visitor};
    // The sink is a local, so it is disconnected before it goes out of scope; the document
    // outlives it.
    document.Connect(&selection);
    view.held = Qt::ControlModifier;
    tree.setCurrentItem(view.FindItem(CDetailsFoldersView::KindFamilySet, CObjectID()));
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_NEW_FAMILY));
    document.Disconnect(&selection);
    // With Ash gone the family made from the selection is the only one left, as ExpectTreeSession
    // counts on.
    document.RemoveFamily(family);
    return ids;
}

void ExpectTreeSession(CTheDocumentImpl& reader, const TreeSessionIds& ids)
{
    EXPECT_EQ(reader.GetFolderName(ids.hall), QStringLiteral("Hall"));
    EXPECT_EQ(reader.GetFolderParent(ids.hall), CObjectID());
    EXPECT_EQ(reader.GetFolderParent(ids.school), CObjectID());
    EXPECT_EQ(reader.GetFolderParent(ids.classA), CObjectID());
    EXPECT_FALSE(reader.IsSubjectInFolder(ids.pupil, ids.school));
    EXPECT_FALSE(reader.IsSubjectInFolder(ids.visitor, ids.school));
    EXPECT_EQ(reader.GetSubjectHomeFolder(ids.pupil), CObjectID());
    EXPECT_EQ(reader.GetSubjectHomeFolder(ids.visitor), ids.club);
    EXPECT_TRUE(reader.GetSubjectRelationshipFolders(ids.pupil).empty());
    const auto families = reader.GetFamiliesInSet(CObjectID());
    // Stops here if the count is wrong, since front() on an empty list is undefined.
    ASSERT_EQ(families.size(), 1u);
    // The name joins the members' last names, Lee before Moss, although the pupil Moss was
    // selected first.
    EXPECT_EQ(reader.GetFamilyName(families.front()), QStringLiteral("Lee, Moss"));
    EXPECT_EQ(reader.GetFamilyMembers(families.front()).size(), 2u);
}

} // namespace detailstest
