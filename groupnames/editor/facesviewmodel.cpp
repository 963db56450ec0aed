#include "groupnames/editor/facesviewmodel.h"

#include "groupnames/editor/groupnamesicons.h"
#include "groupnames/models/groupnamefacesrowsmimedata.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"

using FacesModel = GroupNamesFacesModel;

GroupNamesFacesDataWidget::FacesViewModel::FacesViewModel(GroupNamesFacesModel* facesModel,
                                                          GroupNamesRowsModel* rowsModel, QObject* parent)
    : QSortFilterProxyModel(parent)
    , facesModel(facesModel)
    , rowsModel(rowsModel)
{
    setSourceModel(facesModel);
}

GroupNamesFacesDataWidget::FacesViewModel::~FacesViewModel() = default;

void GroupNamesFacesDataWidget::FacesViewModel::setCurrentRow(int row)
{
    if (row == currentRow)
        return;
    currentRow = row;
    invalidateFilter();
}

bool GroupNamesFacesDataWidget::FacesViewModel::isEnd(const QModelIndex& sourceIndex) const
{
    return facesModel->isFaceEnd(sourceIndex.row());
}

bool GroupNamesFacesDataWidget::FacesViewModel::filterAcceptsRow(int source_row, const QModelIndex&) const
{
    if (currentRow == -1)
        return false;
    const QModelIndex row = facesModel->index(source_row, FacesModel::ColumnRow);
    if (row.data(FacesModel::EndRowRole).toBool())
        return true;
    const QVariant value = row.data(Qt::EditRole);
    return !value.isNull() && value.toInt() == currentRow;
}

bool GroupNamesFacesDataWidget::FacesViewModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftEnd = isEnd(left);
    const bool rightEnd = isEnd(right);
    if (leftEnd || rightEnd)
        return !leftEnd && rightEnd;
    const auto place = [this](const QModelIndex& index) {
        return qMakePair(facesModel->index(index.row(), FacesModel::ColumnRow).data(Qt::EditRole).toInt(),
                         facesModel->index(index.row(), FacesModel::ColumnPosition).data(Qt::EditRole).toInt());
    };
    return place(left) < place(right);
}

bool GroupNamesFacesDataWidget::FacesViewModel::keyUsedTwice(const QModelIndex& index) const
{
    const QModelIndex source = mapToSource(index);
    const int status = facesModel->index(source.row(), FacesModel::ColumnStatus).data(Qt::EditRole).toInt();
    QString key;
    if (status == GroupNameFace::StatusRecognized)
        key = facesModel->index(source.row(), FacesModel::ColumnRecognizedKey).data(Qt::EditRole).toString();
    else if (status == GroupNameFace::StatusMatched)
        key = facesModel->index(source.row(), FacesModel::ColumnMatchedKey).data(Qt::EditRole).toString();
    return !key.isEmpty() && facesModel->facesWithKey(key).size() > 1;
}

QVariant GroupNamesFacesDataWidget::FacesViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != FacesModel::ColumnWith || isEnd(mapToSource(index)))
        return QSortFilterProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (role == Qt::DecorationRole) {
        switch (facesModel->index(source.row(), FacesModel::ColumnStatus).data(Qt::EditRole).toInt()) {
        case GroupNameFace::StatusRecognized:
            return GroupNamesIcon(keyUsedTwice(index) ? QStringLiteral("GroupFaceMatchWarning")
                                                      : QStringLiteral("GroupFaceRecognized"));
        case GroupNameFace::StatusMatched:
            return GroupNamesIcon(keyUsedTwice(index) ? QStringLiteral("GroupFaceMatchWarning")
                                                      : QStringLiteral("GroupFaceMatched"));
        case GroupNameFace::StatusIgnored: return GroupNamesIcon(QStringLiteral("GroupFaceIgnored"));
        default: break;
        }
    }
    if (role == Qt::EditRole)
        return facesModel->index(source.row(), FacesModel::ColumnText).data(Qt::EditRole);
    return QSortFilterProxyModel::data(index, role);
}

bool GroupNamesFacesDataWidget::FacesViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return QSortFilterProxyModel::setData(index, value, role);
    const QModelIndex source = mapToSource(index);
    if (source.data(Qt::EditRole).toString() == value.toString())
        return false;
    if (isEnd(source)) {
        if (currentRow == -1)
            return false;
        if (rowsModel->isRowEnd(currentRow))
            rowsModel->append();
        const int face_ix = facesModel->insertRowName(currentRow);
        return setData(mapFromSource(facesModel->index(face_ix, index.column())), value, role);
    }
    if (index.column() == FacesModel::ColumnWith) {
        if (!facesModel->setData(facesModel->index(source.row(), FacesModel::ColumnText), value, Qt::EditRole))
            return false;
        return facesModel->setData(facesModel->index(source.row(), FacesModel::ColumnStatus), GroupNameFace::StatusText,
                                   Qt::EditRole);
    }
    return QSortFilterProxyModel::setData(index, value, role);
}

QVariant GroupNamesFacesDataWidget::FacesViewModel::headerData(int section, Qt::Orientation orientation,
                                                               int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        const QModelIndex source = mapToSource(this->index(section, 0));
        if (source.isValid() && facesModel->headerData(source.row(), Qt::Vertical, FacesModel::EndRowRole).toBool())
            return QStringLiteral("+");
        return QStringLiteral("%1").arg(section + 1);
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

QStringList GroupNamesFacesDataWidget::FacesViewModel::mimeTypes() const
{
    return {GroupNameFacesRowsMimeData::MimeType};
}

Qt::DropActions GroupNamesFacesDataWidget::FacesViewModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool GroupNamesFacesDataWidget::FacesViewModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                             int column, const QModelIndex& parent)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    if (action == Qt::IgnoreAction)
        return true;
    const auto* faces = dynamic_cast<const GroupNameFacesRowsMimeData*>(data);
    if (!data->hasFormat(GroupNameFacesRowsMimeData::MimeType) || !faces)
        return false;
    const QModelIndex source = mapToSource(parent);
    if (!source.isValid())
        return false;
    if (isEnd(source)) {
        // "+" has no place of its own: the faces go to the end of the row shown.
        if (currentRow == -1)
            return false;
        if (rowsModel->isRowEnd(currentRow))
            rowsModel->append();
        facesModel->moveRowNames(faces->face_ixs, currentRow);
        return true;
    }
    const int targetRow = facesModel->index(source.row(), FacesModel::ColumnRow).data(Qt::EditRole).toInt();
    const int targetPosition = facesModel->index(source.row(), FacesModel::ColumnPosition).data(Qt::EditRole).toInt();
    facesModel->moveRowNames(faces->face_ixs, targetRow, targetPosition);
    return true;
}

Qt::ItemFlags GroupNamesFacesDataWidget::FacesViewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    if (index.isValid() && index.column() == FacesModel::ColumnWith) {
        const int status = facesModel->index(mapToSource(index).row(), FacesModel::ColumnStatus).data(Qt::EditRole).toInt();
        if (status == GroupNameFace::StatusNone || status == GroupNameFace::StatusMatched
            || status == GroupNameFace::StatusText)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}
