/*
 * Searches while the user types: each text change empties the pick list, asks the derived dialog
 * for its SQL, and then reads the open result one row per queued event, so input is handled
 * between rows. The base class owns the result, the list and the OK state, while the derived
 * dialogs choose the columns and format the rows. The column order of each SearchStatement must
 * therefore match the AddRow of the same class. Text may change only after AddPickListAndButtons
 * has run, because the search code uses the OK button.
 */
#include "document/sqlbackend/sqlfinddialogs.h"

#include "document/sqlbackend/sqlconnection.h"
#include "foundation/errors/errorbox.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/nmhdr.h"
#include "shell/controls/picklist.h"
#include "shell/modalrunner.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// The special roles of the subject fields the dialog searches.
constexpr std::int32_t kSpecialFirstName = 2;
constexpr std::int32_t kSpecialLastName = 3;
constexpr std::int32_t kSpecialUniqueId = 6;

QString ColumnText(sql::Result& row, int index)
{
    sql::Value value;
    row.GetColumn(index, &value);
    return value.ToString();
}

} // namespace

// --- CSqlFindDlg --------------------------------------------------------------------------

CSqlFindDlg::CSqlFindDlg(QWidget* parent, SqlConnection& connection, const QString& caption, int pickListId)
    : QDialog(parent)
    , m_server(connection.Server())
{
    setWindowTitle(caption);
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);
    m_boxes = new QFormLayout;
    column->addLayout(m_boxes);
    // Made here because the search and key handlers use it, but it enters the layout only in
    // AddPickListAndButtons, which puts it below the boxes.
    m_pickList = new CPickList(this);
    SetDialogItemId(m_pickList, pickListId);
    m_pickList->SetItemHeight(DialogBaseUnits().height() * 9 / 8);
    connect(m_pickList, &CPickList::notify, this, &CSqlFindDlg::OnPickListNotify);
}

CSqlFindDlg::~CSqlFindDlg() = default;

QLineEdit* CSqlFindDlg::AddSearchBox(const QString& label, int id)
{
    auto* box = new QLineEdit(this);
    SetDialogItemId(box, id);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(box);
    m_boxes->addRow(caption, box);
    m_searchBoxes.push_back(box);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, box] { OnSearchChanged(box); });
    return box;
}

void CSqlFindDlg::HideSearchBox(QLineEdit* box)
{
    box->hide();
    if (QWidget* label = m_boxes->labelForField(box))
        label->hide();
}

// Creates the OK button, which is null until then, so a derived constructor calls this before it
// uses OkButton(). The cast relies on the QVBoxLayout that the base constructor installed.
void CSqlFindDlg::AddPickListAndButtons()
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(m_pickList, 1);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("OK"));
    SetDialogItemId(m_ok, kOkId);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Cancel"));
    SetDialogItemId(cancel, kCancelId);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSqlFindDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSqlFindDlg::reject);
    column->addWidget(buttons);
}

void CSqlFindDlg::ClearBox(QLineEdit* box)
{
    // Emptying a box is a change of its text too, which must not start that box's search
    // while the box being typed into runs its own.
    m_clearing = true;
    // QLineEdit emits textChanged from within clear(), so the flag has to be set only around this
    // call.
    box->clear();
    m_clearing = false;
}

int CSqlFindDlg::DoModal()
{
    return RunModal(*this);
}

// The old rows go before the new search starts, so two searches do not mix in the list. An emptied
// box also drops the running result, and a step still queued then adds nothing.
void CSqlFindDlg::OnSearchChanged(QLineEdit* box)
{
    if (m_clearing)
        return;
    ClearOtherBoxes(box);
    m_pickList->ResetContent();
    const QString text = box->text();
    if (text.isEmpty()) {
        m_pending.reset();
        if (m_okNeedsRow)
            m_ok->setEnabled(false);
        return;
    }
    StartSearch(box, text);
}

void CSqlFindDlg::StartSearch(QLineEdit* box, const QString& text)
{
    m_pending.reset();
    try {
        const auto statement = m_server->Prepare(SearchStatement(box), 1);
        // Users rely on "%" and "_" to search inside names, so they are left as they are; the
        // text is bound, never spliced into the statement, so that is safe.
        statement->BindValue(0, sql::Value::FromString(text + u'%'));
        m_pending = statement->Execute();
    } catch (...) {
        ReportCurrentException();
        return;
    }
    PostAddRow();
}

void CSqlFindDlg::PostAddRow()
{
    // Queued although caller and receiver are the same object: a direct call would recurse once
    // per row and hold up the event loop until the last one.
    QMetaObject::invokeMethod(this, &CSqlFindDlg::OnAddRow, Qt::QueuedConnection);
}

// One step of a search: adds a row and posts the next step, or drops the result at its end. A
// queued step can outlive the search that posted it, so it works on whatever result is current.
void CSqlFindDlg::OnAddRow()
{
    if (m_pending) {
        try {
            if (m_pending->Next()) {
                AddRow(*m_pending);
                PostAddRow();
            } else {
                m_pending.reset();
                // A single hit becomes the current row, so OK takes it without a further key or
                // click.
                if (m_pickList->GetCount() == 1)
                    m_pickList->SetCurSel(0);
            }
        } catch (...) {
            // Dropped before the error is shown, so that no later step reads the failed result
            // again; the rows added so far stay.
            m_pending.reset();
            ReportCurrentException();
        }
    }
    UpdateOk();
}

void CSqlFindDlg::OnPickListNotify(const NMHDR& header)
{
    if (header.code == CPickList::NotifyCurrentChanged)
        UpdateOk();
    else if (header.code == NM_DBLCLK)
        accept();
}

// With m_okNeedsRow the button follows the current row both ways. Without it the button is only
// switched on here and otherwise keeps its state; accept() turns an OK without a current row into
// Rejected.
void CSqlFindDlg::UpdateOk()
{
    const bool current = m_pickList->GetCurSel() >= 0;
    if (current || m_okNeedsRow)
        m_ok->setEnabled(current);
}

void CSqlFindDlg::accept()
{
    const int current = m_pickList->GetCurSel();
    if (current < 0) {
        done(QDialog::Rejected);
        return;
    }
    // AddRow stored the object's id as the row's item data. Data of another type is converted in
    // place; if that fails, the dialog closes as Rejected and m_result is left as it was.
    oleauto::Variant id = m_pickList->GetItemData(current);
    if (id.vt() != VT_I4 && FAILED(id.ChangeType(VT_I4))) {
        done(QDialog::Rejected);
        return;
    }
    m_result = sql::Value::FromInt32(id.get().lVal);
    done(QDialog::Accepted);
}

// Lets the user move through the pick list while the focus stays in a search box. The four handled
// keys return true, so the box does not see them; everything else takes the normal way.
bool CSqlFindDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && std::find(m_searchBoxes.begin(), m_searchBoxes.end(), watched) != m_searchBoxes.end()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
            m_pickList->PageUp();
            break;
        case Qt::Key_PageDown:
            m_pickList->PageDown();
            break;
        case Qt::Key_Up:
            m_pickList->SelectPrevious();
            break;
        case Qt::Key_Down:
            m_pickList->SelectNext();
            break;
        default:
            return QDialog::eventFilter(watched, event);
        }
        UpdateOk();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- CSqlFindImageDlg ---------------------------------------------------------------------

CSqlFindImageDlg::CSqlFindImageDlg(QWidget* parent, SqlConnection& connection)
    : CSqlFindDlg(parent, connection, QStringLiteral("Find image"), IDC_PICKLIST)
{
    m_name = AddSearchBox(QStringLiteral("&Name"), IDC_NAME);
    m_id = AddSearchBox(QStringLiteral("&ID"), IDC_ID);
    HideSearchBox(m_id);
    AddPickListAndButtons();
    m_name->setFocus();
}

void CSqlFindImageDlg::ClearOtherBoxes(QLineEdit* box)
{
    ClearBox(box == m_name ? m_id : m_name);
}

// Only one of two fixed column names is spliced in; the typed text arrives as the parameter. The
// IsActive test also drops images without a job row, for which the LEFT JOIN yields NULL.
std::string CSqlFindImageDlg::SearchStatement(QLineEdit* box) const
{
    const std::string column = box == m_name ? "Images.Name" : "Images.ID";
    return "SELECT Images.ImageID,Images.Name,Jobs.Name FROM Images LEFT JOIN Jobs ON Jobs.JobID=Images.JobID"
           " WHERE Jobs.IsActive<>0 AND "
        + column + " LIKE ? ORDER BY " + column;
}

void CSqlFindImageDlg::AddRow(sql::Result& row)
{
    sql::Value id;
    row.GetColumn(0, &id);
    const int index = PickList()->AddItem(ColumnText(row, 1) + QStringLiteral(", ") + ColumnText(row, 2));
    PickList()->SetItemData(index, oleauto::Variant(id.ToInt()));
}

// --- CSqlFindItemDlg ----------------------------------------------------------------------

CSqlFindItemDlg::CSqlFindItemDlg(QWidget* parent, SqlConnection& connection)
    : CSqlFindDlg(parent, connection, QStringLiteral("Find subject"), IDC_PICKLIST)
{
    m_okNeedsRow = true;
    ReadFieldNames();
    m_name = AddSearchBox(QStringLiteral("&Name"), IDC_NAME);
    m_id = AddSearchBox(QStringLiteral("&ID"), IDC_ID);
    m_key = AddSearchBox(QStringLiteral("&Key"), IDC_KEY);
    AddPickListAndButtons();
    m_name->setEnabled(!m_lastNameField.isEmpty());
    m_id->setEnabled(!m_idField.isEmpty());
    if (m_name->isEnabled())
        m_name->setFocus();
    else if (m_id->isEnabled())
        m_id->setFocus();
    else
        m_key->setFocus();
    OkButton()->setEnabled(false);
}

// Runs one prepared statement three times with another role bound, for instance 3 to fill
// m_lastNameField. The four NULL tests admit only fields that belong to no single season,
// workspace, account or job.
void CSqlFindItemDlg::ReadFieldNames()
{
    // The dialog opens with the names read before a failure.
    try {
        const auto statement = Server()->Prepare(
            "SELECT Name FROM Fields WHERE SeasonID IS NULL AND WorkspaceID IS NULL AND AccountID IS NULL"
            " AND JobID IS NULL AND Type=0 AND SPECIAL=?",
            -1);
        // Each name is stored as soon as it is read, so a failure at the second role still leaves
        // the ID search usable.
        for (auto [special, name] : {std::pair{kSpecialUniqueId, &m_idField},
                 std::pair{kSpecialLastName, &m_lastNameField}, std::pair{kSpecialFirstName, &m_firstNameField}}) {
            statement->BindValue(0, sql::Value::FromInt32(special));
            *name = statement->Execute()->ScalarValue(false).ToString();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CSqlFindItemDlg::ClearOtherBoxes(QLineEdit* box)
{
    ClearBox(box == m_id ? m_name : m_id);
}

// A field that is not defined gives a constant instead of a column, so that every select list
// keeps the eight positions AddRow reads. A defined name is quoted as an identifier.
std::string CSqlFindItemDlg::FieldColumn(const QString& field) const
{
    return field.isEmpty() ? std::string("''") : "details." + Server()->QuoteIdentifier(field);
}

// The leading 1, 2 or 3 tells AddRow which search a row came from. Columns 3 to 5 begin with the
// searched field for name and ID: the ID search yields id, first name, last name. The key search
// starts from Subjects, so a subject without a details row is still found.
std::string CSqlFindItemDlg::SearchStatement(QLineEdit* box) const
{
    const std::string lastName = FieldColumn(m_lastNameField);
    const std::string firstName = FieldColumn(m_firstNameField);
    const std::string id = FieldColumn(m_idField);
    const std::string joins = " LEFT JOIN Folders ON Folders.FolderID=Subjects.FolderID"
                              " LEFT JOIN Jobs ON Jobs.JobID=Subjects.JobID WHERE Jobs.IsActive<>0 AND ";
    const std::string like = " LIKE ?";
    const std::string places = ",Folders.Name,Jobs.Name FROM ";
    if (box == m_name)
        return "SELECT 1,details.SubjectID,Subjects.SubjectKey," + lastName + "," + firstName + "," + id + places
            + "SubjectDetails AS details LEFT JOIN Subjects ON Subjects.SubjectID=details.SubjectID" + joins
            + lastName + like + " ORDER BY " + lastName + "," + firstName;
    if (box == m_id)
        return "SELECT 2,details.SubjectID,Subjects.SubjectKey," + id + "," + firstName + "," + lastName + places
            + "SubjectDetails AS details LEFT JOIN Subjects ON Subjects.SubjectID=details.SubjectID" + joins + id
            + like + " ORDER BY " + id;
    return "SELECT 3,Subjects.SubjectID,Subjects.SubjectKey," + lastName + "," + firstName + "," + id + places
        + "Subjects LEFT JOIN SubjectDetails AS details ON details.SubjectID=Subjects.SubjectID" + joins
        + "Subjects.SubjectKey" + like + " ORDER BY " + lastName + "," + firstName;
}

// A key search shows "K7: Smith, Ann, 12 (Class A) Spring", a name search "Smith, Ann, 12 (Class
// A) Spring  K7". A NULL key is left out together with its separator. Column 1, the SubjectID,
// becomes the item data that accept() returns.
void CSqlFindItemDlg::AddRow(sql::Result& row)
{
    sql::Value number;
    sql::Value id;
    sql::Value key;
    row.GetColumn(0, &number);
    row.GetColumn(1, &id);
    row.GetColumn(2, &key);
    const bool byKey = number.ToInt() == 3;
    QString text;
    if (byKey && !key.IsNull())
        text = key.ToString() + QStringLiteral(": ");
    text += ColumnText(row, 3) + QStringLiteral(", ") + ColumnText(row, 4) + QStringLiteral(", ")
        + ColumnText(row, 5) + QStringLiteral(" (") + ColumnText(row, 6) + QStringLiteral(") ")
        + ColumnText(row, 7);
    if (!byKey && !key.IsNull())
        text += QStringLiteral("  ") + key.ToString();
    const int index = PickList()->AddItem(text);
    PickList()->SetItemData(index, oleauto::Variant(id.ToInt()));
}
