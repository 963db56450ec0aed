// What the subjects page holds of its own: the label, family sort order and relationship
// cells, double entry, the family scope, and how the job's subjects are made, copied,
// removed and filled.
#include "details/detailsdataitemspage.h"

#include "details/detailsdatacommands.h"
#include "details/detailspagecolumns.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/familydata.h"
#include "document/details/itemrecord.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/orders/objectref.h"
#include "document/details/detailevents.h"
#include "document/details/familyevents.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"
#include "foundation/archive/objectidset.h"
#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/barcodeevents.h"
#include "shell/commandtarget.h"

namespace {

// The built-in columns the subjects page shows: its own are the label and the family sort
// order.
constexpr auto kFixedColumns = PageFixedColumns(
    {DataColumnKind::Folder, IDS_COLUMN_FOLDER, nullptr, false, CDetailsDataGridPage::kTypeText},
    std::array<CDetailsDataGridPage::FixedColumn, 2>{{
        {DataColumnKind::Label, IDS_COLUMN_LABEL, nullptr, true, CDetailsDataGridPage::kTypeText},
        {DataColumnKind::FamilySortOrder, 0, "Sort/family", true, CDetailsDataGridPage::kTypeText},
    }});

template <class E>
E* As(Event& event)
{
    // Gives null when the event is of another type, which lets the event handler test one type
    // after another in a single chain.
    return dynamic_cast<E*>(&event);
}

} // namespace

int CDetailsDataItemsPage::ObjectKind() const
{
    return CObjectRef::kSubject;
}

std::span<const CDetailsDataGridPage::FixedColumn> CDetailsDataItemsPage::FixedColumns() const
{
    return kFixedColumns;
}

DetailFields CDetailsDataItemsPage::LevelFields()
{
    return Document().GetSubjectDetailFields();
}

QString CDetailsDataItemsPage::DragFormat() const
{
    return QStringLiteral("vq_qel_ItemIDs");
}

// The scope alone decides which subjects are listed, and with no scope the list is empty. This
// only gives the ids; sorting and filling happen elsewhere.
std::vector<CObjectID> CDetailsDataItemsPage::GetScopeIds()
{
    switch (m_scope) {
    case ScopeAll: return Document().GetSubjects();
    case ScopeUnallocated: return Document().GetSubjectsWithoutFolder();
    case ScopeFolder: {
        std::vector<CObjectID> ids = Document().GetSubjectsInFolder(m_folderId);
        // Subjects tied to the folder by a relationship are listed after its own. They are not
        // members of it, and IsRelationshipRow tells the two apart later.
        for (const CObjectID& related : Document().GetFolderRelationshipSubjects(m_folderId))
            ids.push_back(related);
        return ids;
    }
    case ScopeFamily: return Document().GetFamilyMembers(m_familyId);
    default: return {};
    }
}

// Double entry checks values that exist already, so the row for new subjects is withheld while
// that mode is on.
bool CDetailsDataItemsPage::HasNewEntryRow() const
{
    return m_scope != ScopeNone && !m_doubleEntry;
}

void CDetailsDataItemsPage::BeforeReload()
{
    // The family sort order means something only in a family's scope: elsewhere the column
    // is kept at no width and given its width back there.
    const int sortColumn = FixedColumnIndex(DataColumnKind::FamilySortOrder);
    if (sortColumn < 0)
        return;
    const int width = m_grid->GetColumnWidth(sortColumn);
    if (m_scope == ScopeFamily) {
        // Only a hidden column gets the saved width; a visible one keeps the width the user has
        // given it.
        if (width == 0)
            m_grid->SetColumnWidth(sortColumn, m_savedSortWidth);
    } else if (width != 0) {
        // Only a width above zero is saved. A column 80 wide is saved as 80 and hidden on leaving
        // the family; a further reload outside it finds 0 and leaves the 80 alone, ready for the
        // next family.
        m_savedSortWidth = width;
        m_grid->SetColumnWidth(sortColumn, 0);
    }
}

// Verified fields are recorded by subject id, so they mean nothing once the job they belong to is
// closed.
void CDetailsDataItemsPage::OnJobClosed()
{
    m_doubleEntry = false;
    m_verified.clear();
}

void CDetailsDataItemsPage::FillRow(int row, const CObjectID& subject)
{
    FillFolderCell(row, subject);
    FillDetailCells(row, subject);
    FillLabelCell(row, subject);
    FillSortOrderCell(row, subject);
    FillCreatedCells(row, subject);
}

void CDetailsDataItemsPage::FillFolderCell(int row, const CObjectID& subject)
{
    const int column = FixedColumnIndex(DataColumnKind::Folder);
    if (column < 0)
        return;
    // The text names the home folder even when another folder is being shown; the image tells how
    // the subject relates to the shown one.
    const CObjectID home = Document().GetSubjectHomeFolder(subject);
    m_grid->SetItemText(row, column, home.isEmpty() ? QString() : Document().GetFolderName(home));
    int image = -1;
    // The tests run from the strongest tie to the weakest: a diamond for the home folder, a plus
    // for an additional folder, and a chain when only a relationship is left to explain the row.
    // Outside a folder's scope -1 means no image.
    if (m_scope == ScopeFolder) {
        if (home == m_folderId)
            image = kImageDiamond;
        else if (Document().IsSubjectInFolder(subject, m_folderId))
            image = kImagePlus;
        else
            image = kImageChain;
    }
    m_grid->SetItemImage(row, column, image);
}

// True only if the relationship is the sole reason for the row. A subject that is also in the
// folder, as its home or otherwise, counts as an ordinary member and shows its own label.
bool CDetailsDataItemsPage::IsRelationshipRow(const CObjectID& subject)
{
    return m_scope == ScopeFolder && Document().HasSubjectRelationship(subject, m_folderId)
        && Document().GetSubjectHomeFolder(subject) != m_folderId && !Document().IsSubjectInFolder(subject, m_folderId);
}

// In a relationship row this column holds the relationship's text. If there is none, the subject's
// own label stands in, in italics to show that it is borrowed.
void CDetailsDataItemsPage::FillLabelCell(int row, const CObjectID& subject)
{
    const int column = FixedColumnIndex(DataColumnKind::Label);
    if (column < 0)
        return;
    QString text;
    bool italic = false;
    if (IsRelationshipRow(subject)) {
        text = Document().GetSubjectRelationship(subject, m_folderId);
        if (text.isEmpty()) {
            text = Document().GetSubjectLabel(subject);
            italic = true;
        }
    } else {
        text = Document().GetSubjectLabel(subject);
    }
    m_grid->SetItemText(row, column, text);
    // The font is set on every fill, not only for italics, so that a cell which was italic before
    // returns to upright once a relationship has been typed.
    QFont font = m_grid->font();
    font.setItalic(italic);
    m_grid->SetItemFont(row, column, font);
}

void CDetailsDataItemsPage::FillSortOrderCell(int row, const CObjectID& subject)
{
    const int column = FixedColumnIndex(DataColumnKind::FamilySortOrder);
    if (column < 0)
        return;
    // Sort order and responsibility belong to the pair of family and subject, so without a family
    // in scope any earlier text and image are cleared.
    if (m_scope != ScopeFamily) {
        m_grid->SetItemText(row, column, QString());
        m_grid->SetItemImage(row, column, -1);
        return;
    }
    const CFamilyMember member = Document().GetFamilyMember(m_familyId, subject);
    m_grid->SetItemText(row, column, member.SortOrder);
    m_grid->SetItemImage(row, column, member.Responsible ? kImageDiamond : kImageDot);
}

// Brings the rows into line with the family's members without a reload: rows of subjects that have
// left are deleted, missing members are added, and the rest stay untouched.
void CDetailsDataItemsPage::SyncFamilyRows()
{
    const bool redraw = m_grid->SetRedraw(false);
    const std::vector<CObjectID> members = Document().GetFamilyMembers(m_familyId);
    const std::set<CObjectID> wanted(members.begin(), members.end());
    std::set<CObjectID> shown;
    std::set<int> gone;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row) {
        const CObjectID subject = ObjectOfRow(row);
        if (wanted.count(subject))
            shown.insert(subject);
        else
            gone.insert(row);
    }
    // Deletion goes from the highest row down, because each one shifts the rows beneath it. With
    // rows 3 and 5 to go, deleting 3 first would move row 5 to 4 and the wrong row would be lost.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        m_grid->DeleteRow(*it);
    if (!gone.empty())
        InvalidateRowCache();
    for (const CObjectID& member : members)
        if (!shown.count(member)) {
            const int row = AddRow(member);
            // If no row was deleted the cache can still be valid, and it stays so only if each
            // added row is entered in it.
            if (m_rowCacheValid)
                m_rowCache[member] = row;
        }
    // Both deleting and adding leave gaps or blanks in the numbering, so it is done once after all
    // the changes.
    RenumberRows(1);
    m_grid->SetRedraw(redraw);
}

DetailValues CDetailsDataItemsPage::DetailsOf(const CObjectID& subject)
{
    return Document().GetSubjectDetails(subject);
}

oleauto::Variant CDetailsDataItemsPage::DetailValueOf(const CObjectID& subject, const CObjectID& field)
{
    return Document().GetSubjectDetailValue(subject, field);
}

void CDetailsDataItemsPage::SetDetailValue(const CObjectID& subject, const CObjectID& field,
                                           const oleauto::Variant& value)
{
    Document().SetSubjectDetailValue(subject, field, value);
}

// Outside double entry stored values are always shown. Within it a field stays hidden until it has
// been verified, so the user types it without seeing the earlier value.
bool CDetailsDataItemsPage::ShowsStoredValue(const CObjectID& subject, const CObjectID& field) const
{
    if (!m_doubleEntry)
        return true;
    const auto verified = m_verified.find(subject);
    return verified != m_verified.end() && verified->second.count(field) > 0;
}

// In double entry a typed value is compared with the stored one before anything is written. Equal
// texts count as verified without a write; different ones are put to the user.
void CDetailsDataItemsPage::StoreDetailValue(int row, int column, const CObjectID& subject, const CObjectID& field,
                                             const oleauto::Variant& value)
{
    if (!m_doubleEntry) {
        SetDetailValue(subject, field, value);
        return;
    }
    const oleauto::Variant stored = DetailValueOf(subject, field);
    const QString storedText = DetailValueToText(stored);
    const QString newText = DetailValueToText(value);
    // The comparison is made on the texts, so two variants of different types that read the same
    // count as equal.
    if (storedText != newText) {
        UserMessage question;
        question.caption = LoadStringResource(AFX_IDS_APP_TITLE);
        // The two markers are filled one after the other, old value first. With 12 stored and 13
        // typed, the question names 12 and then 13.
        question.text = LoadStringResource(IDS_REPLACE_PREVIOUS_VALUE)
                            .replace(QStringLiteral("%1!s!"), storedText)
                            .replace(QStringLiteral("%2!s!"), newText);
        question.icon = QMessageBox::Question;
        question.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        question.defaultButton = QMessageBox::Cancel;
        question.parent = this;
        switch (PresentMessage(question)) {
        case QMessageBox::Yes:
            // Verified first: the store's change event refills the row, and an unverified
            // field would show empty there.
            m_verified[subject].insert(field);
            SetDetailValue(subject, field, value);
            break;
        // No keeps the stored value and shows it. The field then counts as verified, since the
        // user has seen both values and chosen.
        case QMessageBox::No:
            ShowCellValue(row, column, stored);
            break;
        // Cancel, or closing the question, empties the cell and returns before the last line, so
        // the field stays unverified and can be typed again.
        default:
            ShowCellValue(row, column, oleauto::Variant());
            return;
        }
    }
    m_verified[subject].insert(field);
}

QString CDetailsDataItemsPage::KeyOf(const CObjectID& subject)
{
    return Document().GetSubjectKey(subject);
}

void CDetailsDataItemsPage::SetKeyOf(const CObjectID& subject, const QString& key)
{
    Document().SetSubjectKey(subject, key);
}

CreatedStamp CDetailsDataItemsPage::CreatedOf(const CObjectID& subject)
{
    return Document().GetSubjectRecord(subject).Created;
}

// Which field receives the text is not chosen here; the document's own call decides that.
void CDetailsDataItemsPage::SetFieldValueText(const CObjectID& subject, const QString& text)
{
    Document().SetSubjectFieldValue(subject, text);
}

void CDetailsDataItemsPage::FireSelect(const CObjectID& subject)
{
    ItemSelectEvent event(subject, {}, 0);
    Document().Fire(event);
}

// In a family's scope the subject must also join the family, or its row would be gone at the next
// reload. The caller is busy at this point, so the family's event does not set off a resync while
// the row is still being made.
CObjectID CDetailsDataItemsPage::CreateObject(int)
{
    const CObjectID subject = Document().CreateSubject(m_folderId, QString(), DetailValues());
    if (m_scope == ScopeFamily && !m_familyId.isEmpty())
        Document().AddFamilyMember(m_familyId, subject);
    return subject;
}

// Returning true ends the edit here; returning false lets EndEdit continue, which also clears the
// cell's modified mark.
bool CDetailsDataItemsPage::EndEditOwnCell(int row, int column, const CObjectID& subject)
{
    if (column == FixedColumnIndex(DataColumnKind::FamilySortOrder)) {
        if (m_scope == ScopeFamily) {
            // The member record is read first and only its sort order changed, so the responsible
            // mark is written back as it was.
            CFamilyMember member = Document().GetFamilyMember(m_familyId, subject);
            member.SortOrder = m_grid->GetItemText(row, column);
            Document().SetFamilyMembersOrder(m_familyId, subject, member);
            FillLabelCell(row, subject);
        }
        // Outside a family's scope the edit is taken but nothing is stored, since there is no
        // member to hold it.
        return true;
    }
    if (column == FixedColumnIndex(DataColumnKind::Label)) {
        const QString text = m_grid->GetItemText(row, column);
        // The same column writes to two places. In a relationship row the text becomes the
        // relationship's, and the subject's own label, which appears elsewhere, is not touched.
        if (IsRelationshipRow(subject))
            Document().SetSubjectRelationship(subject, m_folderId, text);
        else
            Document().SetSubjectLabels(subject, text);
        // Filling again corrects the font and brings back the italic label if a relationship's
        // text was emptied.
        FillLabelCell(row, subject);
    }
    return false;
}

CObjectID CDetailsDataItemsPage::Duplicate(const CObjectID& subject)
{
    CTheDocument& document = Document();
    // The copy takes the home folder and the detail values. Label, additional folders,
    // relationships and family memberships are not passed on.
    return document.CreateSubject(document.GetSubjectHomeFolder(subject), QString(), document.GetSubjectDetails(subject));
}

// The scope decides how much is removed: in a folder or family only the tie to it, otherwise the
// subject itself. The question asked matches that, and false tells the caller that nothing was
// changed.
bool CDetailsDataItemsPage::RemoveSelected(const std::vector<CObjectID>& subjects)
{
    if (!ConfirmDelete(m_scope == ScopeFolder   ? IDS_REMOVE_SUBJECTS_FROM_FOLDER
                       : m_scope == ScopeFamily ? IDS_REMOVE_SUBJECTS_FROM_FAMILY
                                                : IDS_DELETE_SUBJECTS))
        return false;
    CTheDocument& document = Document();
    for (const CObjectID& subject : subjects) {
        if (m_scope == ScopeFolder) {
            // A row may be there through membership, through a relationship or through both, so
            // both ties are removed; otherwise the subject would be listed again at the next
            // reload.
            document.RemoveSubjectFolder(subject, m_folderId);
            document.RemoveSubjectRelationship(subject, m_folderId);
        } else if (m_scope == ScopeFamily) {
            document.RemoveFamilyMember(m_familyId, subject);
        } else {
            document.RemoveSubject(subject);
        }
    }
    return true;
}

// Moves the home to the shown folder without taking the subject out of its old one. A subject at
// home in A and set to B ends with B as home and A as an additional folder.
void CDetailsDataItemsPage::SetHomeFolder(const CObjectID& subject)
{
    CTheDocument& document = Document();
    const CObjectID oldHome = document.GetSubjectHomeFolder(subject);
    // Without this test the steps below would add the home folder as an additional folder of the
    // same subject.
    if (oldHome == m_folderId)
        return;
    // A mere relationship to the folder is turned into a real membership first, so that the new
    // home is not at the same time listed as a relationship.
    if (document.HasSubjectRelationship(subject, m_folderId)) {
        document.RemoveSubjectRelationship(subject, m_folderId);
        document.AddSubjectFolder(subject, m_folderId);
    }
    document.SetSubjectHomeFolder(subject, m_folderId);
    // The old home was read before the change, because the document no longer names it as home by
    // now. A subject that had none needs no extra folder.
    if (!oldHome.isEmpty())
        document.AddSubjectFolder(subject, oldHome);
}

void CDetailsDataItemsPage::SetSelectedResponsible()
{
    const std::vector<CObjectID> selected = GetSelectedIds();
    if (selected.size() != 1)
        return;
    // The existing record is changed, not replaced, so the member keeps its sort order.
    CFamilyMember member = Document().GetFamilyMember(m_familyId, selected.front());
    member.Responsible = true;
    Document().SetFamilyMembersOrder(m_familyId, selected.front(), member);
    // All rows are filled from the document again, not just the selected one, so that a mark which
    // has changed on another member is shown too.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row)
        FillSortOrderCell(row, ObjectOfRow(row));
}

std::vector<CObjectID> CDetailsDataItemsPage::SortedObjects(const CObjectIDSet& subjects)
{
    // A default sort object is used here, so the order does not depend on how the grid is sorted
    // at the moment.
    return Document().SortSubjects(subjects, CItemsSort(), nullptr);
}

std::vector<CObjectID> CDetailsDataItemsPage::AllObjects()
{
    return Document().GetSubjects();
}

std::vector<CObjectID> CDetailsDataItemsPage::ObjectsInFolder(const CObjectID& folder)
{
    return Document().GetSubjectsInFolder(folder);
}

std::vector<CObjectID> CDetailsDataItemsPage::SortedAsShown(const CObjectIDSet& subjects)
{
    // The sort keys come from the grid's present state, which makes the result follow the order on
    // screen.
    return Document().SortSubjects(subjects, BuildSort(), nullptr);
}

// This page handles the event too: drawing stops at the begin event and resumes through EndBatch
// at the end event, so the two calls must come in pairs.
void CDetailsDataItemsPage::FireMultipleBegin()
{
    Document().Fire<ItemMultipleBeginEvent>();
}

void CDetailsDataItemsPage::FireMultipleEnd()
{
    Document().Fire<ItemMultipleEndEvent>();
}

void CDetailsDataItemsPage::PopulateFields(const std::vector<CObjectID>& subjects)
{
    Document().PopulateItemFields(subjects);
}

void CDetailsDataItemsPage::ChangeFieldsCase(const std::vector<CObjectID>& subjects)
{
    Document().ChangeItemFieldsCase(subjects);
}

CItemsSort CDetailsDataItemsPage::BuildSort() const
{
    CItemsSort sort;
    FillSortKeys(sort);
    return sort;
}

// Only the label column needs a key of its own; false leaves other columns to the caller. The
// caller must supply an index that is already valid in the list of keys.
bool CDetailsDataItemsPage::OwnSortKey(int column, CObjectsSort& sort, std::size_t index) const
{
    if (column != FixedColumnIndex(DataColumnKind::Label))
        return false;
    sort.Keys[index].Kind = 1;
    sort.Keys[index].Name = QStringLiteral("{label}");
    return true;
}

// Switching the mode does not clear the verified fields, so turning it off and on again within the
// same job keeps what has been checked.
void CDetailsDataItemsPage::SetDoubleEntry(bool on)
{
    // The open edit is stored while the old mode still applies. After the switch the same text
    // would be treated as a second entry and compared.
    CommitEdit();
    m_doubleEntry = on;
    // A new subject has nothing to verify, and sorting by a heading would move the row the
    // user is typing into: while the mode is on the rows stay in the order of their images.
    m_grid->SetNewEntryRow(HasNewEntryRow());
    m_grid->HeaderClickEnabled = !on;
    if (on)
        if (const int image = FixedColumnIndex(DataColumnKind::Image); image >= 0)
            m_grid->SortRows(image, true);
    // Whether a field may show its value has just changed, so the detail cells are refreshed last,
    // once the mode and the row order are settled.
    RefreshDetailCells();
}

// The two commands known only to this page are tested first, and any other id goes on to the
// shared grid page.
bool CDetailsDataItemsPage::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    switch (id) {
    case ID_DETAILS_SET_RESPONSIBLE:
        if (ui)
            ui->Enable(m_scope == ScopeFamily && SelectedRowCount() == 1);
        else if (m_scope == ScopeFamily)
            SetSelectedResponsible();
        return true;
    case ID_DETAILS_DOUBLE_ENTRY:
        if (ui) {
            ui->Enable(Document().IsOpen());
            ui->SetCheck(m_doubleEntry ? 1 : 0);
        } else {
            // The command works as a toggle: it passes the opposite of the present mode, which is
            // also what the check mark reflects.
            SetDoubleEntry(!m_doubleEntry);
        }
        return true;
    default:
        return CDetailsDataGridPage::OnCmdMsg(id, ui);
    }
}

// Each event changes the rows or cells it concerns, so that the page never reloads for a
// single change.
void CDetailsDataItemsPage::OnObjectEvent(Event& event)
{
    if (auto* added = As<AddItemEvent>(event)) {
        // A subject made through the new-entry row already has its row, and the busy state
        // prevents a second one.
        if (m_busy)
            return;
        // Family scope is absent on purpose from this test: a new subject belongs there only after
        // joining, and the family's own event then adds the row.
        const bool belongs = m_scope == ScopeAll
            || (m_scope == ScopeFolder && Document().GetSubjectHomeFolder(added->ID) == m_folderId)
            || (m_scope == ScopeUnallocated && !Document().HasSubjectHomeFolder(added->ID));
        // The lookup guards against a second row if the subject has already been listed through
        // another event.
        if (belongs && FindRow(added->ID) < 0)
            AddScopeRow(added->ID);
    } else if (auto* changed = As<ChangeItemEvent>(event)) {
        // Double entry relies on this refill: it passes through the verified check, which is why a
        // field is marked before its value is stored.
        if (const int row = FindRow(changed->ID); row >= 0) {
            FillDetailCells(row, changed->ID);
            FillLabelCell(row, changed->ID);
        }
    } else if (auto* removed = As<RemoveItemEvent>(event)) {
        // During the page's own deletion the rows are taken out by DeleteSelected afterwards; this
        // branch serves removals made elsewhere.
        if (!m_busy)
            RemoveObjectRow(removed->ID);
    } else if (auto* moved = As<ItemFolderEvent>(event)) {
        if (const int row = FindRow(moved->Subject); row >= 0)
            FillFolderCell(row, moved->Subject);
    } else if (auto* joined = As<ItemAddFolderEvent>(event)) {
        // Another folder's event changes nothing in the list, and a subject that is already shown,
        // perhaps through a relationship, gets no second row.
        if (m_scope == ScopeFolder && joined->Folder == m_folderId && FindRow(joined->Subject) < 0)
            AddScopeRow(joined->Subject);
    } else if (auto* left = As<ItemRemoveFolderEvent>(event)) {
        if (m_scope == ScopeFolder && left->Folder == m_folderId)
            RemoveObjectRow(left->Subject);
    } else if (As<DetailItemsFieldsChangedEvent>(event)) {
        // The set of fields determines the columns, so here a full rebuild is unavoidable, columns
        // first and rows after.
        SetupColumns();
        Reload();
    } else if (auto* height = As<BCHeightEvent>(event)) {
        // Only the active page of the active view takes the height, so one reading does not reach
        // selections on pages in the background.
        if (m_view->IsActive() && IsActive() && !height->GetText().isEmpty())
            for (const CObjectID& subject : GetSelectedIds()) {
                // An open edit is stored before the height is written, so that the change event's
                // refill does not overwrite what is being typed. The text "=182" sets the height
                // 182, while "182" is ignored.
                CommitEdit();
                // Only "=" sets a height: a bare number is a measurement still to be confirmed.
                if (height->GetText().startsWith(QLatin1Char('=')))
                    Document().SetSubjectHeight(subject, height->GetText().mid(1));
            }
    } else if (As<ItemMultipleBeginEvent>(event)) {
        m_grid->SetRedraw(false);
    } else if (As<ItemMultipleEndEvent>(event)) {
        EndBatch();
    } else if (auto* family = As<RemoveFamilyEvent>(event)) {
        // The family being shown no longer exists, so its members cannot be listed and the page
        // falls back to showing nothing.
        if (m_scope == ScopeFamily && family->ID == m_familyId)
            ShowNone();
    } else if (auto* members = As<FamilyItemsEvent>(event)) {
        // Skipped while busy, since the code that is then changing the family deals with the rows
        // itself.
        if (!m_busy && m_scope == ScopeFamily && members->ID == m_familyId)
            SyncFamilyRows();
    } else if (auto* request = As<ItemSelectionRequestEvent>(event)) {
        const std::vector<CObjectID> selected = GetSelectedIds();
        // Set even when nothing is selected, so the sender can tell an empty selection from the
        // lack of any page to answer. The kind then says whether to read the single id, the list
        // or neither.
        request->Answered = true;
        if (selected.size() == 1) {
            request->Kind = ItemSelectionRequestEvent::One;
            request->ID = selected.front();
        } else if (selected.size() > 1) {
            request->Kind = ItemSelectionRequestEvent::Several;
            request->IDs = QList<CObjectID>(selected.begin(), selected.end());
        } else {
            request->Kind = ItemSelectionRequestEvent::None;
        }
    }
}
