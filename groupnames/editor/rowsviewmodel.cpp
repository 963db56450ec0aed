/*
 * Adds a computed names column to the rows model and accepts names dropped on its rows. The source
 * model does not have that column, so its data, header and flags are answered here and the rest
 * goes to the base proxy. Counts and warnings are worked out from the faces model on each request,
 * so refreshWarnings must be called for views to repaint the marks after faces change.
 */
#include "groupnames/editor/rowsviewmodel.h"

#include "groupnames/editor/groupnamesicons.h"
#include "groupnames/models/groupnamefacesrowsmimedata.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"

namespace {

constexpr int kNamesColumn = 1;

// Keeps the counts of rows with and without a warning aligned.
const QPixmap& BlankIcon()
{
    // Built on first use, because a QPixmap needs the GUI application to exist.
    static const QPixmap blank = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }();
    return blank;
}

} // namespace

GroupNamesFacesDataWidget::RowsViewModel::RowsViewModel(GroupNamesRowsModel* rowsModel,
                                                        GroupNamesFacesModel* facesModel, QObject* parent)
    : QxBasicProxyModel(parent)
    , rowsModel(rowsModel)
    , facesModel(facesModel)
{
    setSourceModel(rowsModel);
}

GroupNamesFacesDataWidget::RowsViewModel::~RowsViewModel() = default;

int GroupNamesFacesDataWidget::RowsViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

bool GroupNamesFacesDataWidget::RowsViewModel::isEnd(int row) const
{
    return rowsModel->index(row, 0).data(GroupNamesFacesModel::EndRowRole).toBool();
}

// A row is marked when it has no faces, when a face has StatusNone, or when a face's key is held
// by two or more faces anywhere in the model. A key shared between rows 0 and 2 therefore marks
// both.
bool GroupNamesFacesDataWidget::RowsViewModel::rowHasWarning(int row) const
{
    bool any = false;
    for (int face_ix = 0; face_ix < facesModel->faceCount(); ++face_ix) {
        if (facesModel->facePosition(face_ix).first != row)
            continue;
        any = true;
        if (facesModel->faceStatus(face_ix) == GroupNameFace::StatusNone)
            return true;
        // Faces without a key are left out of the duplicate test, or they would count as
        // duplicates of one another.
        const QString key = facesModel->faceKey(face_ix);
        if (!key.isEmpty() && facesModel->facesWithKey(key).size() >= 2)
            return true;
    }
    return !any;
}

QVariant GroupNamesFacesDataWidget::RowsViewModel::data(const QModelIndex& index, int role) const
{
    // The end row gets neither count nor mark, so it falls through to the base proxy.
    if (!index.isValid() || index.column() != kNamesColumn || isEnd(index.row()))
        return QxBasicProxyModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return facesModel->rowNameCount(index.row());
    case Qt::DecorationRole:
        return rowHasWarning(index.row()) ? QVariant(GroupNamesIcon(QStringLiteral("GroupNamesWarning")))
                                          : QVariant(BlankIcon());
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    default: return QxBasicProxyModel::data(index, role);
    }
}

void GroupNamesFacesDataWidget::RowsViewModel::refreshWarnings()
{
    // The whole column is announced, since a changed key can alter the mark of another row. An
    // empty model has no last index to name.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, kNamesColumn), index(rows - 1, kNamesColumn), {Qt::DecorationRole});
}

QVariant GroupNamesFacesDataWidget::RowsViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == kNamesColumn && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Names");
    return QxBasicProxyModel::headerData(section, orientation, role);
}

QStringList GroupNamesFacesDataWidget::RowsViewModel::mimeTypes() const
{
    return {GroupNameFacesRowsMimeData::MimeType};
}

Qt::DropActions GroupNamesFacesDataWidget::RowsViewModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags GroupNamesFacesDataWidget::RowsViewModel::flags(const QModelIndex& index) const
{
    // The names cells take drops but are not editable, as the count is derived.
    if (index.isValid() && index.column() == kNamesColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    return QxBasicProxyModel::flags(index);
}

bool GroupNamesFacesDataWidget::RowsViewModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                            int column, const QModelIndex& parent)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    if (action == Qt::IgnoreAction)
        return true;
    // The cast needs the very object the drag was started with, so a drag from another process is
    // refused. So is a drop between rows, where the parent is invalid.
    const auto* faces = dynamic_cast<const GroupNameFacesRowsMimeData*>(data);
    if (!data->hasFormat(GroupNameFacesRowsMimeData::MimeType) || !faces || !parent.isValid())
        return false;
    const int target = parent.row();
    // Dropping on the end row first appends a row, so that the target is a real one when the names
    // move there.
    if (rowsModel->isRowEnd(target))
        rowsModel->append();
    facesModel->moveRowNames(faces->face_ixs, target);
    return true;
}
