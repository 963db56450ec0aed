/*
 * Holds the found subjects as a table and merges each new search into the rows of the last one, so
 * that rows common to both stay in place. Starting a search sets the cursor to 0 but keeps the old
 * rows; each fetchMore takes one result and moves the cursor past it. Rows before the cursor
 * belong to the current search, rows from it on are left over from an earlier one. The merge
 * depends on results arriving in the order of SubjectLookupRowLess. Each row carries plain texts
 * for comparing and HTML texts for showing.
 */
#include "groupnames/lookup/subjectlookupmodel.h"

#include "document/lookupsubjectquery.h"
#include "document/objectmodel/databasemanager.h"
#include "groupnames/lookup/lookuplog.h"

#include <QStringList>

#include <algorithm>

namespace {

// The numbers are the first sort criterion, so key matches come first and folder matches last.
// They are compared with the query's MatchKind, where 0 marks the end of the search.
enum MatchKind : std::int32_t {
    kKey = 1,
    kUnique = 2,
    kLastName = 3,
    kFirstName = 4,
    kLastThenFirst = 5,
    kFirstThenLast = 6,
    kFolder = 7,
};

int CompareCaseless(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

// Marks the term when the text starts with it, ignoring case, and otherwise returns the escaped
// text alone. Both are escaped first so that the marked length is counted in escaped characters:
// the term "a&" grows to 6 characters, and so does the start of "A&B" that it matches.
QString HighlightText(const QString& text, const QString& term)
{
    const QString escapedText = text.toHtmlEscaped();
    const QString escapedTerm = term.toHtmlEscaped();
    if (escapedTerm.isEmpty() || !escapedText.startsWith(escapedTerm, Qt::CaseInsensitive))
        return escapedText;
    return QStringLiteral("<b><u>") + escapedText.left(escapedTerm.size()) + QStringLiteral("</u></b>")
        + escapedText.mid(escapedTerm.size());
}

// Orders rows by kind of match, then by the text that matched. It reads the plain texts, since the
// marks in the shown ones would disturb the order. Keys and folder names are compared exactly, the
// other texts without regard to case. Two rows with the same text are equal here even if they are
// different subjects.
bool SubjectLookupRowLess(const SubjectLookupRow& first, const SubjectLookupRow& second)
{
    if (first.Matched != second.Matched)
        return first.Matched < second.Matched;
    const SubjectLookupRow::Texts& a = first.plain;
    const SubjectLookupRow::Texts& b = second.plain;
    switch (first.Matched) {
    case kKey: return a.SubjectKey < b.SubjectKey;
    case kFolder: return a.FolderName < b.FolderName;
    case kUnique: return CompareCaseless(a.Unique, b.Unique) < 0;
    case kLastName: return CompareCaseless(a.LastName, b.LastName) < 0;
    case kFirstName: return CompareCaseless(a.FirstName, b.FirstName) < 0;
    case kLastThenFirst: {
        const int last = CompareCaseless(a.LastName, b.LastName);
        return last != 0 ? last < 0 : CompareCaseless(a.FirstName, b.FirstName) < 0;
    }
    case kFirstThenLast: {
        const int firstName = CompareCaseless(a.FirstName, b.FirstName);
        return firstName != 0 ? firstName < 0 : CompareCaseless(a.LastName, b.LastName) < 0;
    }
    default: return false;
    }
}

SubjectLookupModel::SubjectLookupModel(QSharedPointer<DatabaseManager> databaseManager, QObject* parent)
    : QAbstractTableModel(parent)
    , databaseManager(std::move(databaseManager))
{
}

SubjectLookupModel::~SubjectLookupModel() = default;

int SubjectLookupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int SubjectLookupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FixedColumnCount + extraColumns.size();
}

// Turns an optional column into its current column number, or -1 while it is absent; the number
// can change with each search.
int SubjectLookupModel::extraColumn(ExtraColumn extra) const
{
    const int at = extraColumns.indexOf(extra);
    return at == -1 ? -1 : FixedColumnCount + at;
}

QVariant SubjectLookupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= columnCount())
        return {};
    if (role != Qt::EditRole && role != Qt::DisplayRole)
        return {};
    const SubjectLookupRow& row = rows.at(index.row());
    // The edit role gives the raw values and the display role the HTML ones.
    const bool edit = role == Qt::EditRole;
    const SubjectLookupRow::Texts& texts = edit ? row.plain : row.display;
    switch (index.column()) {
    case ColumnId: return row.SubjectID;
    case ColumnMatched: return row.Matched;
    case ColumnJob:
        if (edit)
            return row.JobID;
        // For display the column only tells a row with a job (an empty text) from one without (no
        // value).
        return row.JobID.isEmpty() ? QVariant() : QVariant(QString());
    case ColumnFolder: return edit ? row.FolderID : row.display.FolderName;
    case ColumnKey: return texts.SubjectKey;
    default: break;
    }
    switch (extraColumns.at(index.column() - FixedColumnCount)) {
    case ExtraUnique: return texts.Unique;
    case ExtraName: return texts.Name;
    }
    return {};
}

QVariant SubjectLookupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QStringLiteral("%1").arg(section + 1);
    switch (section) {
    case ColumnId: return QStringLiteral("ID");
    case ColumnMatched: return QStringLiteral("Matched");
    case ColumnJob: return QStringLiteral("Job");
    case ColumnFolder: return QStringLiteral("Folder");
    case ColumnKey: return QStringLiteral("Key");
    default: break;
    }
    // The section comes in as a bare number, so it must be checked before it can index the extra
    // columns.
    if (section < FixedColumnCount || section >= columnCount())
        return {};
    return extraColumns.at(section - FixedColumnCount) == ExtraUnique ? QStringLiteral("Unique")
                                                                      : QStringLiteral("Name");
}

bool SubjectLookupModel::canFetchMore(const QModelIndex& parent) const
{
    // The query exists only while a search is running, which makes it the sign that more can be
    // fetched.
    return !parent.isValid() && query != nullptr;
}

void SubjectLookupModel::clear()
{
    // The query goes before the rows, so a view that reacts to the removal finds nothing more to
    // fetch.
    query.reset();
    find.clear();
    cursor = 0;
    // With no rows the last index would be -1, which is not a valid range to announce.
    if (!rows.isEmpty()) {
        beginRemoveRows({}, 0, rows.size() - 1);
        rows.clear();
        endRemoveRows();
    }
}

void SubjectLookupModel::reset(db_id_t job_id, QString find, db_id_t folder_id)
{
    // The document searches the whole job by the text alone.
    Q_UNUSED(job_id);
    Q_UNUSED(folder_id);
    reset(find);
}

void SubjectLookupModel::reset(db_id_t job_id, QString find)
{
    reset(job_id, find, db_id_t());
}

// Starts a search and leaves the rows for fetchMore to merge into. With an empty text, or when the
// document gives no query, the search ends here and the earlier rows and columns remain.
void SubjectLookupModel::reset(QString find)
{
    this->find = find;
    query.reset();
    cursor = 0;
    if (find.isEmpty())
        return;
    query = databaseManager->FindSubjects(find);
    if (!query) {
        qCWarning(lcSubjectLookup) << "the document gave no search for" << find;
        return;
    }
    // The unique column is settled first because the place of the name column depends on it:
    // directly after the fixed columns, or one further when the unique column is there.
    setExtraColumn(ExtraUnique, query->HasUniqueField(), FixedColumnCount);
    setExtraColumn(ExtraName, query->HasLastNameField() || query->HasFirstNameField(),
                   FixedColumnCount + (extraColumn(ExtraUnique) == -1 ? 0 : 1));
}

// Changes the columns only when the wanted state differs from the present one, so searches with
// the same fields raise no column signals. The place matters only for inserting; a removal uses
// the column's current position.
void SubjectLookupModel::setExtraColumn(ExtraColumn extra, bool present, int place)
{
    const int column = extraColumn(extra);
    if (present && column == -1) {
        beginInsertColumns({}, place, place);
        extraColumns.insert(place - FixedColumnCount, extra);
        endInsertColumns();
    } else if (!present && column != -1) {
        beginRemoveColumns({}, column, column);
        extraColumns.removeAt(column - FixedColumnCount);
        endRemoveColumns();
    }
}

SubjectLookupRow SubjectLookupModel::makeRow(const LookupSubjectRow& found) const
{
    SubjectLookupRow row;
    row.Matched = found.MatchKind;
    row.SubjectID = found.SubjectID;
    row.JobID = found.JobID;
    row.FolderID = found.FolderID;
    // The name is left empty in the plain texts; only the display texts have a combined one.
    row.plain = {found.SubjectKey, found.UniqueValue, QString(), found.LastName, found.FirstName, found.FolderName};

    const QString term = find.trimmed();
    const QStringList words = find.split(u' ', Qt::SkipEmptyParts);
    // A missing word comes back as an empty string, which HighlightText leaves unmarked.
    const QString firstWord = words.value(0);
    const QString secondWord = words.value(1);
    SubjectLookupRow::Texts& shown = row.display;
    shown.SubjectKey = row.Matched == kKey ? HighlightText(found.SubjectKey, term) : found.SubjectKey.toHtmlEscaped();
    shown.Unique = row.Matched == kUnique ? HighlightText(found.UniqueValue, term) : found.UniqueValue.toHtmlEscaped();
    shown.FolderName = row.Matched == kFolder ? HighlightText(found.FolderName, term) : found.FolderName.toHtmlEscaped();
    QString last = found.LastName.toHtmlEscaped();
    QString first = found.FirstName.toHtmlEscaped();
    // A match on both names marks each with its own word: for "mil ann" found as last then first,
    // Miller is marked at Mil and Anna at Ann.
    switch (row.Matched) {
    case kLastName: last = HighlightText(found.LastName, term); break;
    case kFirstName: first = HighlightText(found.FirstName, term); break;
    case kLastThenFirst:
        last = HighlightText(found.LastName, firstWord);
        first = HighlightText(found.FirstName, secondWord);
        break;
    case kFirstThenLast:
        first = HighlightText(found.FirstName, firstWord);
        last = HighlightText(found.LastName, secondWord);
        break;
    default: break;
    }
    // The name is written in the order it was matched: "Anna Miller" for the first-name kinds,
    // "Miller, Anna" for all others.
    shown.Name = row.Matched == kFirstName || row.Matched == kFirstThenLast ? first + u' ' + last
                                                                            : last + QStringLiteral(", ") + first;
    return row;
}

void SubjectLookupModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !query)
        return;
    const LookupSubjectRow found = query->Next();
    if (found.MatchKind == 0) {
        // What the search did not bring back is gone.
        if (cursor < rows.size()) {
            beginRemoveRows({}, cursor, rows.size() - 1);
            rows.erase(rows.begin() + cursor, rows.end());
            endRemoveRows();
        }
        // Dropping the query makes canFetchMore false, which ends the widget's chain of events.
        query.reset();
        return;
    }
    const SubjectLookupRow row = makeRow(found);
    // The binary search needs all rows, old and new, to be sorted by the same comparison. It gives
    // the place where the found row belongs among them.
    const int place = static_cast<int>(
        std::lower_bound(rows.cbegin(), rows.cend(), row, SubjectLookupRowLess) - rows.cbegin());
    // Leftover rows that sort before the found one were passed over by this search, so they go.
    // With the cursor at 1 and the place at 3, rows 1 and 2 are removed and the old row 3 moves up
    // to the cursor.
    if (place > cursor) {
        beginRemoveRows({}, cursor, place - 1);
        rows.erase(rows.begin() + cursor, rows.begin() + place);
        endRemoveRows();
    }
    // The same subject matched in the same way is overwritten in place, so a selection on it
    // survives while its marks follow the new term. Any other row is pushed down by an insertion.
    if (cursor < rows.size() && rows.at(cursor).Matched == row.Matched && rows.at(cursor).SubjectID == row.SubjectID) {
        rows[cursor] = row;
        emit dataChanged(index(cursor, 0), index(cursor, columnCount() - 1));
    } else {
        beginInsertRows({}, cursor, cursor);
        rows.insert(cursor, row);
        endInsertRows();
    }
    ++cursor;
}
