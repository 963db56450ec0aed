/*
 * Serves a list of row titles as a one-column table whose last line, at index count(), is a
 * placeholder with no entry in m_rows. Code that indexes m_rows must therefore rule that line out
 * first. Edits wrap the list change in Qt's begin and end calls or follow it with dataChanged, and
 * also emit changed(); reset and clear use Qt's signals alone.
 */
#include "groupnames/models/groupnamesrowsmodel.h"

#include "groupnames/models/groupnamefacesrowsmimedata.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnameslog.h"

GroupNamesRowsModel::GroupNamesRowsModel(QObject* owner)
{
    Q_UNUSED(owner);
}

GroupNamesRowsModel::~GroupNamesRowsModel() = default;

int GroupNamesRowsModel::rowCount(const QModelIndex& parent) const
{
    // The placeholder makes even an empty model one row long.
    return parent.isValid() ? 0 : count() + 1;
}

int GroupNamesRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool GroupNamesRowsModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid();
}

QVariant GroupNamesRowsModel::data(const QModelIndex& index, int role) const
{
    // An index equal to count() passes, since it is the end row; the later test keeps it away from
    // m_rows.at().
    if (!index.isValid() || index.row() > count() || index.column() != 0)
        return {};
    if (role == GroupNamesFacesModel::EndRowRole)
        return isRowEnd(index.row());
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && !isRowEnd(index.row()))
        return m_rows.at(index.row()).title;
    return {};
}

bool GroupNamesRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || index.row() > count())
        return false;
    // Inserting at count() turns the index into that of a real row: with 3 rows, a write to index
    // 3 adds m_rows[3] and the end row moves to 4. insertRows emits changed() as well, so
    // listeners hear it once before the title is stored.
    if (isRowEnd(index.row()))
        insertRows(count(), 1);
    if (role != Qt::EditRole)
        return false;
    m_rows[index.row()].title = value.toString();
    const QModelIndex cell = this->index(index.row(), 0);
    emit dataChanged(cell, cell, {Qt::EditRole});
    emit changed();
    return true;
}

QVariant GroupNamesRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == GroupNamesFacesModel::EndRowRole)
        return isRowEnd(section);
    // With three rows the headers read 1, 2, 3 and +.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return isRowEnd(section) ? QStringLiteral("+") : QString::number(section + 1);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return QStringLiteral("Row");
    return QAbstractTableModel::headerData(section, orientation, role);
}

QStringList GroupNamesRowsModel::mimeTypes() const
{
    return {GroupNameFacesRowsMimeData::MimeType};
}

Qt::DropActions GroupNamesRowsModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool GroupNamesRowsModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // The row may equal count(), which adds at the end of the list, ahead of the end row.
    if (parent.isValid() || row < 0 || row > this->count() || count < 1) {
        qCWarning(lcGroupNames) << "rows model: refused to insert" << count << "rows at" << row;
        return false;
    }
    // The last argument is inclusive: 2 rows at 3 are announced as 3 to 4. Qt needs this call
    // before the list changes.
    beginInsertRows({}, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rows.insert(row, GroupNameFacesRow());
    endInsertRows();
    emit changed();
    return true;
}

// The end row is editable like the others, which is what lets typing into it add a row.
Qt::ItemFlags GroupNamesRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    flags &= ~Qt::ItemIsDragEnabled;
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags | Qt::ItemIsDropEnabled;
}

int GroupNamesRowsModel::count() const
{
    return m_rows.size();
}

bool GroupNamesRowsModel::isRowEnd(int index) const
{
    return index == count();
}

QList<GroupNameFacesRow> GroupNamesRowsModel::rows() const
{
    return m_rows;
}

void GroupNamesRowsModel::reset(QList<GroupNameFacesRow> rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void GroupNamesRowsModel::reset(QList<QString> rows)
{
    QList<GroupNameFacesRow> titled;
    for (const QString& title : rows)
        titled.append({title, 0});
    reset(titled);
}

void GroupNamesRowsModel::clear()
{
    // An empty list would announce the range 0 to -1, which Qt does not accept.
    if (m_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, count() - 1);
    m_rows.clear();
    endRemoveRows();
}

void GroupNamesRowsModel::append()
{
    insertRows(count(), 1);
}

void GroupNamesRowsModel::remove(int index)
{
    if (index >= 0 && index < count()) {
        beginRemoveRows({}, index, index);
        m_rows.removeAt(index);
        endRemoveRows();
    }
    emit changed();
}

void GroupNamesRowsModel::swap(int index1, int index2)
{
    if (index1 < 0 || index1 >= count() || index2 < 0 || index2 >= count()) {
        qCWarning(lcGroupNames) << "rows model: cannot swap rows" << index1 << "and" << index2 << "of" << count();
        return;
    }
    // Whole entries trade places, so the row count stays the same and dataChanged is enough.
    m_rows.swapItemsAt(index1, index2);
    emit dataChanged(index(index1, 0), index(index1, 0));
    emit dataChanged(index(index2, 0), index(index2, 0));
    emit changed();
}
