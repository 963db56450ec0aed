#pragma once

#include "groupnames/models/groupnameface.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

class GroupNamesFacesDescriptionSource;
class GroupNamesFacesImagesSource;

// The faces of a group photo as a table: one model row per name place, then an end row that
// becomes a new face as soon as anything is written to it. Besides the faces it holds the group
// image (the faces' crops come from it) and caches each subject's reference portraits.
class GroupNamesFacesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    class Arranger;

    // True exactly for the end row, in data and in the vertical header.
    static constexpr int EndRowRole = Qt::UserRole + 2;

    enum Column {
        ColumnId,
        ColumnRectangle,
        ColumnImage,
        ColumnStatus,
        ColumnRecognizedImages,
        ColumnRecognizedKey,
        ColumnMatchedKey,
        ColumnText,
        ColumnPrefix,
        ColumnSuffix,
        ColumnWith,
        ColumnRow,
        ColumnPosition,
        ColumnCount
    };

    // Neither source is owned; both must outlive the model.
    GroupNamesFacesModel(GroupNamesFacesImagesSource* images, GroupNamesFacesDescriptionSource* descriptions,
                         QObject* parent = nullptr);
    ~GroupNamesFacesModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int faceCount() const;
    bool isFaceEnd(int index) const;
    Face face(int face_ix) const;
    QPair<int, int> facePosition(int face_ix) const;
    int faceStatus(int face_ix) const;
    QString faceKey(int face_ix) const;
    QList<int> facesWithKey(const QString& key) const;
    // How many distinct positions of the row hold a face.
    int rowNameCount(int row) const;
    QModelIndex faceAt(int row, int position, int column) const;
    QList<GroupNameFace> faces() const;
    // Asks the images source every time; the model's cache is not involved.
    QList<QPair<QByteArray, QImage>> sourceImages(const QString& key) const;
    std::unique_ptr<Arranger> createArranger();

signals:
    void imageReset(QImage image);
    void imageCleared();
    void facesReset();
    void facesArranged();
    void faceAdded(int index);
    void faceInstantiated(int index);
    void faceRecognized(int index);
    void faceIgnored(int index);
    void faceMatched(int index);
    void faceEmptied(int index);
    void changed();

public slots:
    void clear();
    void setImage(QImage image);
    void setInflate(double x, double y);
    void reset(QList<GroupNameFace> faces);
    void reset(QList<QList<Face>> faces);
    void add(Face face);
    void remove(int face_ix);
    void recognize(int face_ix, QString key);
    void ignore(int face_ix);
    void match(int face_ix, QString key);
    void empty(int face_ix);
    void revert(int face_ix);
    void reset(int face_ix);
    // The row slots: they change places only and announce each changed face's cell.
    void removeRow(int row);
    void swapRows(int row1, int row2);
    int insertRowName(int row, int position = -1);
    void removeRowName(int row, int position);
    void swapRowNames(int row, int position1, int position2);
    void orphanAll();
    void moveRowNames(QList<int> face_ixs, int row, int position = -1);
    void refresh(QString key);

private:
    QVariant displayData(const GroupNameFace& face, int column) const;
    QVariant editData(const GroupNameFace& face, int column) const;
    QImage faceCrop(const Face& face) const;
    QList<QImage> recognizedImages(const QString& key) const;
    QString description(const QString& key) const;
    // False (and logged) for an index the slot may not work on; with instantiate, the end row
    // first becomes a face.
    bool takeFaceIndex(int face_ix, bool instantiate, const char* operation);
    void instantiate(int face_ix);
    void announceNaming(int face_ix);
    void announceCells(const QList<int>& face_ixs, int column);
    void arranged();
    void rebuildIndexes() const;

    GroupNamesFacesImagesSource* m_images;
    GroupNamesFacesDescriptionSource* m_descriptions;
    QImage m_image;
    double m_inflateX = 0.0;
    double m_inflateY = 0.0;
    QList<GroupNameFace> m_faces;
    // Built from the faces on the first lookup after a change.
    mutable QMap<int, QMap<int, int>> m_rowIndex;
    mutable QHash<QString, QList<int>> m_keyIndex;
    mutable bool m_stale = true;
    mutable QHash<QString, QList<QImage>> m_imageCache;
};
