/*
 * Keeps a group photo's faces in one list and shows it to Qt views as a table with an extra end
 * row. Reads go through data, which fills a cell from the face record, the photo or one of the two
 * sources. A change to the faces updates the records, marks the row and key indexes stale and
 * emits signals; lookups such as faceAt rebuild the indexes when they are next needed. A write
 * aimed at the end row first turns it into a face through instantiate. Listeners run inside the
 * emits and may do lookups, so the stale mark has to come first.
 */
#include "groupnames/models/groupnamesfacesmodel.h"

#include "groupnames/models/groupnamefacesrowsmimedata.h"
#include "groupnames/models/groupnamesfacesmodelarranger.h"
#include "groupnames/models/groupnamesfacessources.h"
#include "groupnames/models/groupnameslog.h"

#include <QMetaType>
#include <QRectF>
#include <QSet>

#include <cmath>

namespace {

QString HeaderText(int column)
{
    switch (column) {
    case GroupNamesFacesModel::ColumnId: return QStringLiteral("Face ID");
    case GroupNamesFacesModel::ColumnRectangle: return QStringLiteral("Face Rectangle");
    case GroupNamesFacesModel::ColumnImage: return QStringLiteral("Face Image");
    case GroupNamesFacesModel::ColumnStatus: return QStringLiteral("Status");
    case GroupNamesFacesModel::ColumnRecognizedImages: return QStringLiteral("Recognized Images");
    case GroupNamesFacesModel::ColumnRecognizedKey: return QStringLiteral("Recognized Key");
    case GroupNamesFacesModel::ColumnMatchedKey: return QStringLiteral("Matched Key");
    case GroupNamesFacesModel::ColumnText: return QStringLiteral("Text");
    case GroupNamesFacesModel::ColumnPrefix: return QStringLiteral("Prefix");
    case GroupNamesFacesModel::ColumnSuffix: return QStringLiteral("Suffix");
    case GroupNamesFacesModel::ColumnWith: return QStringLiteral("With");
    case GroupNamesFacesModel::ColumnRow: return QStringLiteral("Row");
    case GroupNamesFacesModel::ColumnPosition: return QStringLiteral("Position");
    default: return {};
    }
}

// StatusNone gives a null value, so the cell stays blank; editData returns the raw number instead.
QVariant StatusText(int status)
{
    switch (status) {
    case GroupNameFace::StatusRecognized: return QStringLiteral("Recognized");
    case GroupNameFace::StatusMatched: return QStringLiteral("Matched");
    case GroupNameFace::StatusText: return QStringLiteral("Text");
    case GroupNameFace::StatusIgnored: return QStringLiteral("Ignored");
    default: return {};
    }
}

// captureX and captureY are the centre of the box in fractions of the image, so half the size is
// taken off to reach the corner: centre 0.5, 0.5 with size 0.25 x 0.5 gives left 0.375 and top
// 0.25.
QRectF BoxRect(const Face& face)
{
    return {face.captureX - face.captureCX / 2, face.captureY - face.captureCY / 2, face.captureCX, face.captureCY};
}

// Percent of the image size with one decimal.
QString Percent(double fraction)
{
    return QString::number(fraction * 100, 'f', 1);
}

} // namespace

GroupNamesFacesModel::GroupNamesFacesModel(GroupNamesFacesImagesSource* images,
                                           GroupNamesFacesDescriptionSource* descriptions, QObject* parent)
    : QAbstractTableModel(parent)
    , m_images(images)
    , m_descriptions(descriptions)
{
    // Views walk the reference portraits of a cell through the sequential-container interface.
    qRegisterMetaType<QList<QImage>>("QList<QImage>");
}

GroupNamesFacesModel::~GroupNamesFacesModel() = default;

int GroupNamesFacesModel::rowCount(const QModelIndex& parent) const
{
    // The end row is counted on top of the faces, so a model without faces still has one row. A
    // valid parent gets 0, as the cells of a table have no children.
    return parent.isValid() ? 0 : faceCount() + 1;
}

int GroupNamesFacesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GroupNamesFacesModel::data(const QModelIndex& index, int role) const
{
    // The row equal to faceCount() passes this test on purpose: it is the end row, which still has
    // to answer EndRowRole.
    if (!index.isValid() || index.row() > faceCount() || index.column() >= ColumnCount)
        return {};
    if (role == EndRowRole)
        return isFaceEnd(index.row());
    // No record stands behind the end row; reading m_faces at this index would be out of range.
    if (isFaceEnd(index.row()))
        return {};
    const GroupNameFace& face = m_faces.at(index.row());
    if (role == Qt::DisplayRole)
        return displayData(face, index.column());
    if (role == Qt::EditRole)
        return editData(face, index.column());
    return {};
}

QVariant GroupNamesFacesModel::displayData(const GroupNameFace& face, int column) const
{
    // Both numbers are needed, as removeRow sets only the row to -1 and leaves the old position in
    // the record. Such a face shows neither number, while EditRole still returns both as stored.
    const bool placed = face.row != -1 && face.position != -1;
    switch (column) {
    case ColumnId:
        return face.id;
    case ColumnRectangle:
        if (!face.hasBox())
            return {};
        // Shows the centre and the size in percent: centre 0.5, 0.25 with size 0.125 x 0.25 reads
        // "50.0,25.0 12.5x25.0".
        return QStringLiteral("%1,%2 %3x%4")
            .arg(Percent(face.face.captureX), Percent(face.face.captureY), Percent(face.face.captureCX),
                 Percent(face.face.captureCY));
    case ColumnImage:
        if (!face.hasBox())
            return {};
        return faceCrop(face.face);
    case ColumnStatus:
        return StatusText(face.status);
    case ColumnRecognizedImages:
        return QVariant::fromValue(recognizedImages(face.recognizedKey));
    case ColumnRecognizedKey:
        return description(face.recognizedKey);
    case ColumnMatchedKey:
        return description(face.matchedKey);
    case ColumnText:
        return face.text;
    case ColumnPrefix:
        return face.prefix;
    case ColumnSuffix:
        return face.suffix;
    case ColumnWith:
        // The name in effect follows the status alone, so a key kept by empty, or a text under
        // another status, is not shown here.
        switch (face.status) {
        case GroupNameFace::StatusRecognized: return description(face.recognizedKey);
        case GroupNameFace::StatusMatched: return description(face.matchedKey);
        case GroupNameFace::StatusText: return face.text;
        default: return {};
        }
    case ColumnRow:
        return placed ? QVariant(face.row) : QVariant();
    case ColumnPosition:
        return placed ? QVariant(face.position) : QVariant();
    default:
        return {};
    }
}

QVariant GroupNamesFacesModel::editData(const GroupNameFace& face, int column) const
{
    switch (column) {
    case ColumnId: return face.id;
    // Here the rectangle starts at the box's corner, still in fractions of the image, whereas the
    // display text gives the centre.
    case ColumnRectangle: return face.hasBox() ? QVariant(BoxRect(face.face)) : QVariant();
    case ColumnStatus: return face.status;
    case ColumnRecognizedKey: return face.recognizedKey;
    case ColumnMatchedKey: return face.matchedKey;
    case ColumnText: return face.text;
    case ColumnPrefix: return face.prefix;
    case ColumnSuffix: return face.suffix;
    case ColumnRow: return face.row;
    case ColumnPosition: return face.position;
    default: return {};
    }
}

// Cuts the face out of the photo anew on each call. The inflate values are shares of the box size,
// split evenly over both sides: a box with left 0.375 and width 0.25, inflated by 0.5, becomes
// left 0.3125 and width 0.375. On an image 1600 pixels wide that is 600 pixels from pixel 500.
QImage GroupNamesFacesModel::faceCrop(const Face& face) const
{
    QRectF box = BoxRect(face);
    if (m_inflateX != 0.0 || m_inflateY != 0.0) {
        // Growing is all or nothing: if one side would leave the image, the plain box is used, so
        // the crop stays centred on the face.
        const QRectF grown(box.left() - box.width() * m_inflateX / 2, box.top() - box.height() * m_inflateY / 2,
                           box.width() * (1 + m_inflateX), box.height() * (1 + m_inflateY));
        // The grown box only when the whole of it lies on the image (QRectF compares fuzzily).
        if ((grown & QRectF(0, 0, 1, 1)) == grown)
            box = grown;
    }
    const double width = m_image.width();
    const double height = m_image.height();
    const QRect pixels(static_cast<int>(std::trunc(box.left() * width)),
                       static_cast<int>(std::trunc(box.top() * height)),
                       static_cast<int>(std::trunc(box.width() * width)),
                       static_cast<int>(std::trunc(box.height() * height)));
    // QImage::copy fills whatever part of the rectangle lies outside the image with zero pixels,
    // so a box drawn over the edge keeps its size.
    return m_image.copy(pixels);
}

// The cache is filled on first use, one entry per key. A key without portraits is stored with an
// empty list, so the source is not asked again on every repaint.
QList<QImage> GroupNamesFacesModel::recognizedImages(const QString& key) const
{
    auto cached = m_imageCache.constFind(key);
    if (cached != m_imageCache.constEnd())
        return *cached;
    QList<QImage> images;
    for (const auto& entry : m_images->images(key))
        images.append(entry.second);
    m_imageCache.insert(key, images);
    return images;
}

QString GroupNamesFacesModel::description(const QString& key) const
{
    return m_descriptions->description(key);
}

// Writes one field of one face and leaves the others alone. Setting the text, for example, does
// not set StatusText, so the With column shows that text only once the status has been written
// too.
bool GroupNamesFacesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() >= ColumnCount || index.row() > faceCount())
        return false;
    const int face_ix = index.row();
    if (isFaceEnd(face_ix))
        instantiate(face_ix);
    if (role != Qt::EditRole)
        return false;
    // The reference is taken after a possible instantiate, because inserting into the list can
    // move its elements and leave an earlier reference dangling.
    GroupNameFace& face = m_faces[face_ix];
    switch (index.column()) {
    case ColumnStatus: face.status = value.toInt(); break;
    case ColumnRecognizedKey: face.recognizedKey = value.toString(); break;
    case ColumnMatchedKey: face.matchedKey = value.toString(); break;
    case ColumnText: face.text = value.toString(); break;
    case ColumnPrefix: face.prefix = value.toString(); break;
    case ColumnSuffix: face.suffix = value.toString(); break;
    case ColumnRow: face.row = value.toInt(); break;
    case ColumnPosition: face.position = value.toInt(); break;
    default: return false;
    }
    // Row, position, status and the two keys all feed the lookup indexes, so they are marked stale
    // before listeners hear of the write.
    m_stale = true;
    const QModelIndex cell = this->index(face_ix, index.column());
    emit dataChanged(cell, cell, {Qt::EditRole});
    emit changed();
    return true;
}

QVariant GroupNamesFacesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Lets a view find the end row from its vertical header section without building a model
    // index; other vertical requests get Qt's default numbering.
    if (orientation == Qt::Vertical && role == EndRowRole)
        return isFaceEnd(section);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return HeaderText(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QStringList GroupNamesFacesModel::mimeTypes() const
{
    return {GroupNameFacesRowsMimeData::MimeType};
}

QMimeData* GroupNamesFacesModel::mimeData(const QModelIndexList& indexes) const
{
    // A selection usually holds several cells of the same row, so each face is taken once, in the
    // order its first cell appears. The end row is left out, as it has no face to drag. The caller
    // owns the returned object.
    auto* data = new GroupNameFacesRowsMimeData;
    QSet<int> seen;
    for (const QModelIndex& index : indexes) {
        const int face_ix = index.row();
        if (index.isValid() && index.model() == this && face_ix < faceCount() && !seen.contains(face_ix)) {
            seen.insert(face_ix);
            data->face_ixs.append(face_ix);
        }
    }
    return data;
}

Qt::DropActions GroupNamesFacesModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

// Adds blank faces that stand in no row of names. A row equal to faceCount() is allowed and puts
// them just before the end row; this is how instantiate works. Higher rows are refused, as
// beginInsertRows needs a range that fits the table.
bool GroupNamesFacesModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > faceCount() || count < 1) {
        qCWarning(lcGroupNames) << "faces model: refused to insert" << count << "faces at" << row;
        return false;
    }
    beginInsertRows({}, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_faces.insert(row, GroupNameFace());
    // Faces behind the insertion point get higher indexes, and views react inside endInsertRows,
    // so the old lookups must be void by then.
    m_stale = true;
    endInsertRows();
    emit changed();
    return true;
}

Qt::ItemFlags GroupNamesFacesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    // Relies on the enum order: text, prefix and suffix stand side by side, and a column put
    // between them would become editable. The end row is included, so typing a name there creates
    // a face.
    if (index.column() >= ColumnText && index.column() <= ColumnSuffix)
        flags |= Qt::ItemIsEditable;
    // The end row takes drops but cannot be dragged, as mimeData would have nothing to send for
    // it.
    if (!isFaceEnd(index.row()))
        flags |= Qt::ItemIsDragEnabled;
    return flags | Qt::ItemIsDropEnabled;
}

int GroupNamesFacesModel::faceCount() const
{
    return m_faces.size();
}

bool GroupNamesFacesModel::isFaceEnd(int index) const
{
    return index == faceCount();
}

// This and the next three readers accept any index: QList::value returns a default face when it is
// out of range. The end row therefore reads as row -1, position -1, StatusNone and no key.
Face GroupNamesFacesModel::face(int face_ix) const
{
    return m_faces.value(face_ix).face;
}

QPair<int, int> GroupNamesFacesModel::facePosition(int face_ix) const
{
    const GroupNameFace face = m_faces.value(face_ix);
    return {face.row, face.position};
}

int GroupNamesFacesModel::faceStatus(int face_ix) const
{
    return m_faces.value(face_ix).status;
}

QString GroupNamesFacesModel::faceKey(int face_ix) const
{
    return m_faces.value(face_ix).boundKey();
}

// The indexes come in ascending order. An empty key returns the faces bound to no subject, as
// those are filed under it.
QList<int> GroupNamesFacesModel::facesWithKey(const QString& key) const
{
    rebuildIndexes();
    return m_keyIndex.value(key);
}

int GroupNamesFacesModel::rowNameCount(int row) const
{
    rebuildIndexes();
    return m_rowIndex.value(row).size();
}

// Returns an invalid index when no face stands at that place. If two faces share a place, the one
// with the higher face index is found.
QModelIndex GroupNamesFacesModel::faceAt(int row, int position, int column) const
{
    rebuildIndexes();
    const auto names = m_rowIndex.constFind(row);
    if (names == m_rowIndex.constEnd())
        return {};
    const auto face_ix = names->constFind(position);
    if (face_ix == names->constEnd())
        return {};
    return index(*face_ix, column);
}

QList<GroupNameFace> GroupNamesFacesModel::faces() const
{
    return m_faces;
}

QList<QPair<QByteArray, QImage>> GroupNamesFacesModel::sourceImages(const QString& key) const
{
    return m_images->images(key);
}

std::unique_ptr<GroupNamesFacesModel::Arranger> GroupNamesFacesModel::createArranger()
{
    return std::make_unique<Arranger>(this);
}

// Files each face by place and by bound key. Faces at (0,0) and (0,1) bound to "A", and an unbound
// one at (-1,-1), give rows {0: {0: 0, 1: 1}, -1: {-1: 2}} and keys {"A": [0, 1], "": [2]}. It is
// const because lookups call it, hence the mutable members.
void GroupNamesFacesModel::rebuildIndexes() const
{
    if (!m_stale)
        return;
    m_rowIndex.clear();
    m_keyIndex.clear();
    for (int face_ix = 0; face_ix < m_faces.size(); ++face_ix) {
        const GroupNameFace& face = m_faces.at(face_ix);
        m_rowIndex[face.row][face.position] = face_ix;
        m_keyIndex[face.boundKey()].append(face_ix);
    }
    m_stale = false;
}

void GroupNamesFacesModel::clear()
{
    // With no faces the range would end at -1, which beginRemoveRows does not accept. The end row
    // is outside the range and stays.
    if (!m_faces.isEmpty()) {
        beginRemoveRows({}, 0, faceCount() - 1);
        m_faces.clear();
        m_rowIndex.clear();
        m_keyIndex.clear();
        m_imageCache.clear();
        m_stale = true;
        endRemoveRows();
    }
    m_image = QImage();
    emit imageCleared();
}

void GroupNamesFacesModel::setImage(QImage image)
{
    m_image = image;
    emit imageReset(image);
}

// Only the crops depend on these values, so the image column is announced and changed is not
// emitted: the page's data is the same.
void GroupNamesFacesModel::setInflate(double x, double y)
{
    if (x == m_inflateX && y == m_inflateY)
        return;
    m_inflateX = x;
    m_inflateY = y;
    if (!m_faces.isEmpty())
        emit dataChanged(index(0, ColumnImage), index(faceCount() - 1, ColumnImage));
}

// Replaces all faces in one step. The three signals come after endResetModel, so that listeners
// already see the new table.
void GroupNamesFacesModel::reset(QList<GroupNameFace> faces)
{
    beginResetModel();
    m_faces = faces;
    m_stale = true;
    endResetModel();
    emit facesReset();
    emit facesArranged();
    emit changed();
}

// Numbers the faces from their place in the nested lists: the third face of the first row gets row
// 0, position 2 and the id "0:2". Model rows run through the first list, then the second, and so
// on.
void GroupNamesFacesModel::reset(QList<QList<Face>> faces)
{
    QList<GroupNameFace> placed;
    for (int row = 0; row < faces.size(); ++row) {
        for (int position = 0; position < faces.at(row).size(); ++position) {
            GroupNameFace face(row, position);
            face.face = faces.at(row).at(position);
            face.id = QStringLiteral("%1:%2").arg(row).arg(position);
            placed.append(face);
        }
    }
    reset(placed);
}

// The new face stands in no row until it is placed. It takes the index the end row had, and its id
// is made of the box centre, with six significant digits for each number.
void GroupNamesFacesModel::add(Face face)
{
    GroupNameFace added;
    added.face = face;
    added.id = QStringLiteral("%1,%2").arg(face.captureX, 0, 'g', 6).arg(face.captureY, 0, 'g', 6);
    const int face_ix = faceCount();
    beginInsertRows({}, face_ix, face_ix);
    m_faces.append(added);
    m_stale = true;
    endInsertRows();
    // The owner saves the page only once told of a change; without it a drawn box is lost.
    emit changed();
}

void GroupNamesFacesModel::remove(int face_ix)
{
    // Passes false, so the end row is refused and logged instead of being turned into a face just
    // to be deleted.
    if (!takeFaceIndex(face_ix, false, "remove"))
        return;
    beginRemoveRows({}, face_ix, face_ix);
    m_faces.removeAt(face_ix);
    m_stale = true;
    endRemoveRows();
    emit changed();
}

bool GroupNamesFacesModel::takeFaceIndex(int face_ix, bool instantiate, const char* operation)
{
    if (face_ix >= 0 && face_ix < faceCount())
        return true;
    if (instantiate && isFaceEnd(face_ix)) {
        // The parameter hides the method of the same name, so this-> is needed to call it.
        this->instantiate(face_ix);
        return true;
    }
    qCWarning(lcGroupNames) << "faces model:" << operation << "ignored for face" << face_ix << "of" << faceCount();
    return false;
}

void GroupNamesFacesModel::instantiate(int face_ix)
{
    // insertRows already emits changed while the face is still blank; a naming slot emits it again
    // once the name is set.
    insertRows(face_ix, 1);
    emit faceInstantiated(face_ix);
    // The row stopped being the end row.
    emit dataChanged(index(face_ix, 0), index(face_ix, ColumnCount - 1), {EndRowRole});
}

// Relies on the enum order: the range from Status to With covers each column that a new status,
// key or text can alter. The key index goes stale because boundKey depends on the status.
void GroupNamesFacesModel::announceNaming(int face_ix)
{
    m_stale = true;
    emit dataChanged(index(face_ix, ColumnStatus), index(face_ix, ColumnWith));
}

void GroupNamesFacesModel::recognize(int face_ix, QString key)
{
    // This may insert a row, so the face is fetched only afterwards; the other naming slots keep
    // the same order.
    if (!takeFaceIndex(face_ix, true, "recognize"))
        return;
    GroupNameFace& face = m_faces[face_ix];
    if (key == face.recognizedKey)
        return;
    // A newly proposed subject displaces a matched one. An empty key withdraws the proposal and
    // leaves the place unnamed.
    face.recognizedKey = key;
    face.matchedKey.clear();
    face.status = key.isEmpty() ? GroupNameFace::StatusNone : GroupNameFace::StatusRecognized;
    announceNaming(face_ix);
    emit faceRecognized(face_ix);
    emit changed();
}

void GroupNamesFacesModel::match(int face_ix, QString key)
{
    if (!takeFaceIndex(face_ix, true, "match"))
        return;
    GroupNameFace& face = m_faces[face_ix];
    // A recognised or already matched face keeps its subject.
    if (face.status == GroupNameFace::StatusRecognized || face.status == GroupNameFace::StatusMatched)
        return;
    // recognizedKey is left as it is, so a place that was recognised, emptied and then matched to
    // someone else can still be reverted to the first subject.
    face.matchedKey = key;
    face.status = key.isEmpty() ? GroupNameFace::StatusNone : GroupNameFace::StatusMatched;
    announceNaming(face_ix);
    emit faceMatched(face_ix);
    emit changed();
}

// Clears both keys, so that a later revert finds no recognised subject and leaves the place
// ignored.
void GroupNamesFacesModel::ignore(int face_ix)
{
    if (!takeFaceIndex(face_ix, true, "ignore"))
        return;
    GroupNameFace& face = m_faces[face_ix];
    face.status = GroupNameFace::StatusIgnored;
    face.recognizedKey.clear();
    face.matchedKey.clear();
    announceNaming(face_ix);
    emit faceIgnored(face_ix);
    emit changed();
}

void GroupNamesFacesModel::empty(int face_ix)
{
    if (!takeFaceIndex(face_ix, true, "empty"))
        return;
    GroupNameFace& face = m_faces[face_ix];
    if (face.status == GroupNameFace::StatusNone)
        return;
    // The keys stay, so that revert can bring the recognised subject back.
    face.status = GroupNameFace::StatusNone;
    announceNaming(face_ix);
    emit faceEmptied(face_ix);
    emit changed();
}

// Goes back to the recognised subject, if there is one. A face recognised as "A", emptied and
// matched to "B" ends as recognised "A", and facesWithKey("B") no longer finds it.
void GroupNamesFacesModel::revert(int face_ix)
{
    if (!takeFaceIndex(face_ix, true, "revert"))
        return;
    GroupNameFace& face = m_faces[face_ix];
    if (face.recognizedKey.isEmpty())
        return;
    face.matchedKey.clear();
    face.text.clear();
    face.status = GroupNameFace::StatusRecognized;
    announceNaming(face_ix);
    emit changed();
}

// Forgets the recognised subject as well, which is the difference from empty: a revert afterwards
// does nothing.
void GroupNamesFacesModel::reset(int face_ix)
{
    if (!takeFaceIndex(face_ix, true, "reset"))
        return;
    GroupNameFace& face = m_faces[face_ix];
    face.recognizedKey.clear();
    face.matchedKey.clear();
    face.status = GroupNameFace::StatusNone;
    announceNaming(face_ix);
    emit changed();
}

// Meant for a subject whose description has changed. Descriptions are not cached here, so
// announcing the With cell is enough for a view to read the new one.
void GroupNamesFacesModel::refresh(QString key)
{
    rebuildIndexes();
    // value returns a copy of the list, so a listener that causes the indexes to be rebuilt does
    // not disturb the loop.
    for (int face_ix : m_keyIndex.value(key)) {
        const QModelIndex cell = index(face_ix, ColumnWith);
        emit dataChanged(cell, cell);
    }
}
