/*
 * Shows the key, tags and detail fields of the job, a folder or a family in a grid, and writes
 * edits straight back to the document. m_kind says which object is shown, and the Shown and
 * StoreShown methods turn it into the matching document call. FillGrid rebuilds all rows and
 * records where each section starts; the edit handlers use these row numbers to find out what a
 * cell stands for. Grid notifications arrive in OnNotify, and document and application events in
 * OnEvent, which refills or clears the grid.
 */
#include "details/otherdetailsview.h"

#include "details/detailslog.h"
#include "details/graphicsourcetext.h"
#include "document/detailfieldset.h"
#include "document/details/detailevents.h"
#include "document/details/detailvalue.h"
#include "document/details/detailsvalues.h"
#include "document/details/familyevents.h"
#include "document/details/folderonline.h"
#include "document/details/tagstext.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/events/applicationevents.h"
#include "foundation/events/waitcursor.h"
#include "platform/com/errorinfo.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"
#include "shell/dialogfont.h"
#include "shell/folderonlinedlg.h"
#include "shell/graphicdlg.h"

#include <QApplication>
#include <QPointer>

#include <cmath>

namespace {

using CellKind = CGridCtrl::CellKind;

const QColor kGrey(224, 224, 224);
const QColor kGraphicBack(128, 128, 128);

// Four horizontal dialog units make one base width, so sizes follow the dialog font: with a base
// width of 6 pixels, 7.5 units are 11.25, rounded to 11.
int HorizontalUnits(double units)
{
    return static_cast<int>(std::lround(units * DialogBaseUnits().width() / 4.0));
}

// Eight vertical units make one base height: at 13 pixels, 9 units are 14.6, rounded to 15.
int VerticalUnits(double units)
{
    return static_cast<int>(std::lround(units * DialogBaseUnits().height() / 8.0));
}

// The grid's cell kind for a field's values.
int CellKindOf(std::uint32_t fieldType)
{
    // Graphics get the owner kind because their cell shows a text that differs from its value and
    // is edited in a dialog by EditGraphic. Text fields and types not named here become plain
    // strings.
    switch (fieldType) {
    case DetailFieldInteger: return CellKind::Integer;
    case DetailFieldReal: return CellKind::Real;
    case DetailFieldDate: return CellKind::Date;
    case DetailFieldCurrency: return CellKind::Currency;
    case DetailFieldYesNo: return CellKind::CheckBox;
    case DetailFieldGraphic: return CellKind::OwnerText;
    default: return CellKind::String;
    }
}

QString OnlineText(std::uint32_t exclude, std::uint32_t present)
{
    return FormatFolderExcludeOnline(exclude) + QLatin1Char(' ') + FormatFolderPresentOnline(present);
}

// Only a missing value or an empty string counts as empty. A zero or a "no" is a real value and
// gets stored.
bool IsEmptyValue(const oleauto::Variant& value)
{
    return value.vt() == VT_EMPTY || (value.vt() == VT_BSTR && DetailValueToText(value).isEmpty());
}

} // namespace

COtherDetailsView::COtherDetailsView(CTheDocument* document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    // The grid has to exist before the view connects or shows the job, as both lead to code that
    // uses m_grid without a check.
    CreateGrid();
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document) {
        m_document->Connect(this);
        // A job that is already open may have announced itself before this view was connected, so
        // it is shown here without waiting for an event.
        if (m_document->IsOpen())
            ShowJob();
    }
}

COtherDetailsView::~COtherDetailsView() = default;

void COtherDetailsView::CreateGrid()
{
    m_grid = new CGridCtrl(this);
    m_grid->SetDlgCtrlID(IDC_GRID);
    m_grid->setObjectName(QStringLiteral("otherDetailsGrid%1").arg(IDC_GRID));
    m_grid->RowMode = true;
    m_grid->SingleSelection = true;
    QFont font(GetDialogFontName());
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    m_grid->setFont(font);
    m_grid->SetColumnCount(3);
    m_grid->SetRowCount(1);
    // The heading is a fixed row, which is why DeleteNonFixedRows can empty the grid without
    // losing the column titles.
    m_grid->SetFixedRowCount(1);
    m_grid->SetRowHeight(0, VerticalUnits(9));
    m_grid->SetFixedColumnCount(1);
    m_grid->SetColumnWidth(0, HorizontalUnits(7.5));
    const unsigned heading = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    m_grid->SetItemText(0, 1, LoadStringResource(IDS_OTHER_DETAILS_FIELD));
    m_grid->SetItemFormat(0, 1, heading);
    m_grid->SetItemText(0, 2, LoadStringResource(IDS_OTHER_DETAILS_VALUE));
    m_grid->SetItemFormat(0, 2, heading);
    m_grid->SetColumnWidth(1, HorizontalUnits(32));
    m_grid->AutoSizeColumn(2);
    m_grid->SetFillColumn(2);
    // Disabled until FillGrid has put an object's rows in; ClearGrid returns to this state.
    m_grid->setEnabled(false);
    connect(m_grid, &CGridCtrl::notify, this, &COtherDetailsView::OnNotify);
}

void COtherDetailsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}

void COtherDetailsView::ShowJob()
{
    m_kind = KindJob;
    FillGrid();
}

void COtherDetailsView::ShowFolder(const CObjectID& folder)
{
    // Kind and id are set before the fill, because FillGrid and the Shown methods take the object
    // from these members and not from parameters.
    m_kind = KindFolder;
    m_folder = folder;
    FillGrid();
}

void COtherDetailsView::ShowFamily(const CObjectID& family)
{
    m_kind = KindFamily;
    m_family = family;
    FillGrid();
}

void COtherDetailsView::ClearGrid()
{
    m_kind = KindNone;
    m_grid->DeleteNonFixedRows();
    // -1 means that the row does not exist. The handlers test for it, since m_fields still holds
    // the list of the last fill.
    m_keyRow = m_tagsRow = m_onlineRow = m_firstFieldRow = -1;
    m_grid->setEnabled(false);
    m_grid->update();
}

void COtherDetailsView::Refresh()
{
    switch (m_kind) {
    case KindJob: ShowJob(); break;
    case KindFolder: ShowFolder(m_folder); break;
    case KindFamily: ShowFamily(m_family); break;
    case KindNone: break;
    }
}

// Rebuilds the grid from the document for the object in m_kind, so the callers set that first. Any
// edit not yet committed is lost with the old rows.
void COtherDetailsView::FillGrid()
{
    if (!m_document)
        return;
    // Redrawing comes back whatever the fill meets, so that a failed fill still shows what it
    // got to; the failure itself is reported.
    struct RedrawOn {
        CGridCtrl* grid;
        ~RedrawOn() { grid->SetRedraw(true, true); }
    };
    RunUnderStandardHandler([this] {
        m_grid->SetRedraw(false);
        // Declared inside the handler's function, so its destructor runs both on a normal end and
        // when an exception leaves the fill halfway.
        const RedrawOn redraw{m_grid};
        m_grid->DeleteNonFixedRows();
        // The old positions are dropped before anything can fail; after a broken-off fill,
        // sections that were not reached stay at -1 and do not point at foreign rows.
        m_keyRow = m_tagsRow = m_onlineRow = m_firstFieldRow = -1;
        const DetailFieldSet& set = m_document->GetDetailFieldSet();
        // CommitRow looks up field ids in this list by row, so it must stay the one the rows were
        // built from until the next fill.
        m_fields = m_kind == KindJob ? set.JobFields : m_kind == KindFolder ? set.FolderFields : set.FamilyFields;

        m_keyRow = AddLabelRow(QStringLiteral("Key"));
        m_grid->SetItemText(m_keyRow, 2, ShownKey());
        m_grid->SetItemBkColour(m_keyRow, 2, kGrey);
        m_grid->SetItemReadOnly(m_keyRow, 2);
        m_tagsRow = AddLabelRow(QStringLiteral("Tags"));
        m_grid->SetItemKind(m_tagsRow, 2, CellKind::String);
        m_grid->SetItemText(m_tagsRow, 2, JoinTags(ShownTags()));
        if (m_kind == KindFolder) {
            m_onlineRow = AddLabelRow(QStringLiteral("Online"));
            m_grid->SetItemKind(m_onlineRow, 2, CellKind::OwnerText);
            m_grid->SetItemText(m_onlineRow, 2,
                                OnlineText(m_document->GetFolderExcludeOnline(m_folder),
                                           m_document->GetFolderPresentOnline(m_folder)));
        }
        // Field index and grid row differ by this number. For a job the heading, Key and Tags take
        // rows 0 to 2 and the fields start at 3; a folder's Online row moves them to 4. This
        // relies on InsertRow adding at the end.
        m_firstFieldRow = m_grid->GetRowCount(false);
        const DetailValues values = ShownDetails();
        for (int index = 0; index < m_fields.GetCount(); ++index) {
            const DetailFieldDef& field = m_fields.GetAt(index);
            AddFieldRow(field, values.GetValue(field.Id));
        }
        m_grid->setEnabled(true);
    });
    update();
}

int COtherDetailsView::AddLabelRow(const QString& label)
{
    const int row = m_grid->InsertRow(QString());
    m_grid->SetItemText(row, 1, label);
    QFont italic = m_grid->font();
    italic.setItalic(true);
    m_grid->SetItemFont(row, 1, italic);
    m_grid->SetItemBkColour(row, 1, kGrey);
    m_grid->SetItemReadOnly(row, 1);
    return row;
}

void COtherDetailsView::AddFieldRow(const DetailFieldDef& field, const oleauto::Variant& value)
{
    const int row = m_grid->InsertRow(QString());
    m_grid->SetItemText(row, 1, field.Name);
    m_grid->SetItemBkColour(row, 1, kGrey);
    m_grid->SetItemReadOnly(row, 1);
    m_grid->SetItemNoHighlight(row, 1);
    m_grid->SetItemKind(row, 2, CellKindOf(field.Type));
    // A value the grid could not show as text stops the fill with the conversion's error.
    if (value.vt() != VT_EMPTY) {
        // The conversion is tried on a copy, so the grid still receives the value in its own type.
        oleauto::Variant text(value);
        if (const HRESULT converted = text.ChangeType(VT_BSTR); FAILED(converted))
            ThrowComError(converted);
    }
    if (field.Type == DetailFieldGraphic) {
        m_grid->SetItemBkColour(row, 2, kGraphicBack);
        m_grid->SetItemFgColour(row, 2, Qt::white);
        const QString key = DetailValueToText(value);
        m_grid->SetItemText(row, 2, key.isEmpty() ? QString() : GraphicText(key));
    }
    // For a graphic the value is its key while the text shows the source; EditGraphic and
    // CommitRow read the key back through GetItemValue.
    m_grid->SetItemValue(row, 2, value);
}

QString COtherDetailsView::GraphicText(const QString& key)
{
    return GraphicSourceText(m_document->GetGraphicSource(key));
}

QString COtherDetailsView::ShownKey()
{
    switch (m_kind) {
    case KindJob: return m_document->GetJobKey();
    case KindFolder: return m_document->GetFolderKey(m_folder);
    case KindFamily: return m_document->GetFamilyKey(m_family);
    case KindNone: break;
    }
    return QString();
}

std::set<QString> COtherDetailsView::ShownTags()
{
    switch (m_kind) {
    case KindJob: return m_document->GetJobTags();
    case KindFolder: return m_document->GetFolderTags(m_folder);
    case KindFamily: return m_document->GetFamilyTags(m_family);
    case KindNone: break;
    }
    return {};
}

DetailValues COtherDetailsView::ShownDetails()
{
    switch (m_kind) {
    case KindJob: return m_document->GetJobDetails();
    case KindFolder: return m_document->GetFolderDetails(m_folder);
    case KindFamily: return m_document->GetFamilyDetails(m_family);
    case KindNone: break;
    }
    return {};
}

void COtherDetailsView::StoreShownTags(const std::set<QString>& tags)
{
    switch (m_kind) {
    case KindJob: m_document->SetJobTags(tags); break;
    case KindFolder: m_document->SetFolderTags(m_folder, tags); break;
    case KindFamily: m_document->SetFamilyTags(m_family, tags); break;
    case KindNone: break;
    }
}

// Receives the object's full set of values, not a single change, so CommitRow starts from the
// current set.
void COtherDetailsView::StoreShownDetails(const DetailValues& values)
{
    switch (m_kind) {
    case KindJob: m_document->SetJobDetails(values); break;
    case KindFolder: m_document->SetFolderDetails(m_folder, values); break;
    case KindFamily: m_document->SetFamilyDetails(m_family, values); break;
    case KindNone: break;
    }
}

void COtherDetailsView::OnNotify(const CGridCtrl::NotifyRecord& record)
{
    // Editing calls into the document, which may fail; the handler keeps such an error from
    // passing through the grid's signal.
    RunUnderStandardHandler([&] {
        switch (record.hdr.code) {
        case CGridCtrl::GN_BEGINEDIT: OnBeginEdit(record.row); break;
        case CGridCtrl::GN_ENDEDIT: OnEndEdit(record.row, record.column); break;
        default: break;
        }
    });
}

void COtherDetailsView::OnBeginEdit(int row)
{
    if (m_kind == KindFolder && row == m_onlineRow) {
        EditOnline(row);
        return;
    }
    const int index = row - m_firstFieldRow;
    // The test of m_firstFieldRow matters: with -1, row 0 would count as field index 1.
    if (m_firstFieldRow >= 0 && index >= 0 && index < m_fields.GetCount()
        && m_fields.GetAt(index).Type == DetailFieldGraphic)
        EditGraphic(row);
}

void COtherDetailsView::EditOnline(int row)
{
    // A guarded pointer, because the widget that had the focus may be destroyed while the dialog
    // is running; it then reads as null.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    CFolderOnlineDlg dialog(m_document->GetFolderExcludeOnline(m_folder), m_document->GetFolderPresentOnline(m_folder),
                            this);
    const int answer = dialog.DoModal();
    if (focus)
        focus->setFocus();
    if (answer != QDialog::Accepted)
        return;
    // The flags go to the document directly, since CommitRow knows only tags and fields and
    // ignores the Online row.
    m_document->SetFolderExcludeOnline(m_folder, dialog.GetExcludeFlags());
    m_document->SetFolderPresentOnline(m_folder, dialog.GetPresentFlags());
    m_grid->SetItemText(row, 2, OnlineText(dialog.GetExcludeFlags(), dialog.GetPresentFlags()));
}

void COtherDetailsView::EditGraphic(int row)
{
    const QString key = DetailValueToText(m_grid->GetItemValue(row, 2));
    // A field without a graphic starts the dialog on an empty entry, so the same path serves
    // adding and replacing.
    const CGraphicEntry entry = key.isEmpty() ? CGraphicEntry() : m_document->GetGraphic(key, false);
    const QPointer<QWidget> focus = QApplication::focusWidget();
    CGraphicDlg dialog(entry, this);
    const int answer = dialog.DoModal();
    if (focus)
        focus->setFocus();
    if (answer != QDialog::Accepted)
        return;
    // Paints at once what the closed dialog had covered, as adding a graphic below may keep the
    // event loop waiting.
    repaint();
    const CWaitCursor wait;
    if (dialog.IsEmpty()) {
        // Only this object's value goes: other objects may name the same graphic, and the
        // job file's save drops the graphics that nothing names any more.
        if (!key.isEmpty()) {
            m_grid->SetItemValue(row, 2, oleauto::Variant());
            m_grid->SetItemText(row, 2, QString());
            CommitRow(row);
        }
        return;
    }
    // The full path is preferred as the source; the file name alone stands in when there is no
    // path.
    const QString source = dialog.GetPath().isEmpty() ? dialog.GetFileName() : dialog.GetPath();
    const QString added = m_document->AddGraphic(dialog.GetResult(), source);
    // The new key must be in the cell before the commit, because CommitRow takes the value from
    // the grid. The readable source is put in as the text afterwards.
    m_grid->SetItemValue(row, 2, oleauto::Variant(added));
    CommitRow(row);
    m_grid->SetItemText(row, 2, GraphicSourceText(source));
}

void COtherDetailsView::OnEndEdit(int row, int column)
{
    if (!m_grid->IsModified(row, column))
        return;
    // The mark is cleared only after the commit, so if storing throws, the cell still counts as
    // modified.
    CommitRow(row);
    m_grid->SetModified(false, row, column);
}

// Stores one row of the grid in the document. Key and Online rows fall through to the index test,
// where they come out negative: a folder's Online row gives 3 - 4 = -1.
void COtherDetailsView::CommitRow(int row)
{
    if (m_kind == KindNone)
        return;
    if (row == m_tagsRow) {
        StoreShownTags(SplitTags(m_grid->GetItemText(row, 2)));
        return;
    }
    const int index = row - m_firstFieldRow;
    if (m_firstFieldRow < 0 || index < 0 || index >= m_fields.GetCount())
        return;
    // The values are read afresh and just this field changed, so the other fields are written back
    // as the document has them now.
    DetailValues values = ShownDetails();
    const CObjectID field = m_fields.GetAt(index).Id;
    const oleauto::Variant value = m_grid->GetItemValue(row, 2);
    // An emptied cell removes the field's value altogether instead of storing an empty one.
    if (IsEmptyValue(value))
        values.RemoveValue(field);
    else
        values.SetValue(field, value);
    StoreShownDetails(values);
}

// Serves both the application and the document as sources, telling events apart by type alone. It
// returns false for each of them, handled or not.
bool COtherDetailsView::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)) {
        ShowJob();
    } else if (dynamic_cast<FileClosingEvent*>(&event)) {
        ClearGrid();
    } else if (dynamic_cast<ChangeFileEvent*>(&event)) {
        // A folder or family on show is left alone here; only the job's own rows are reread.
        if (m_kind == KindJob)
            Refresh();
    } else if (dynamic_cast<FileFreezeEvent*>(&event) || dynamic_cast<PrePrintEvent*>(&event)) {
        // The edit under way is stored before the job is frozen or printed.
        if (m_grid->IsEditorActive())
            m_grid->EndEditing();
    } else if (dynamic_cast<DetailFieldsChangedEvent*>(&event)) {
        // Needed for any kind of object, since m_fields is a copy and would no longer agree with
        // the document's fields. When nothing is shown, Refresh does nothing.
        Refresh();
    } else if (const auto* folder = dynamic_cast<RemoveFolderEvent*>(&event)) {
        // Once the shown folder is gone its id must not be used again, so the view empties;
        // removing another folder leaves it as it is.
        if (m_kind == KindFolder && folder->ID == m_folder)
            ClearGrid();
    } else if (const auto* family = dynamic_cast<RemoveFamilyEvent*>(&event)) {
        if (m_kind == KindFamily && family->ID == m_family)
            ClearGrid();
    } else if (dynamic_cast<FolderMultipleEndEvent*>(&event)) {
        Refresh();
    }
    return false;
}
