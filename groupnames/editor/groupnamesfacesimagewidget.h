#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QPointF>
#include <QVector>
#include <QWidget>

#include <memory>

class GraphicsFaceItemGroup;
class GraphicsRowLineItemGroup;
class GroupNamesFacesModel;
class GroupNamesRowsModel;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QTimer;

// Shows the photo being named and lets the user work on it directly. It keeps no face data of
// its own, only scene items mirroring the faces model, so the lists beside it and the photo can
// never disagree: every gesture (adding a face, drawing a row) is handed back to the models.
// User-interface thread only.
class GroupNamesFacesImageWidget : public QWidget {
    Q_OBJECT

public:
    // Neither model is owned.
    GroupNamesFacesImageWidget(GroupNamesFacesModel* facesModel, GroupNamesRowsModel* rowsModel,
                               QWidget* parent = nullptr);
    ~GroupNamesFacesImageWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;

    // For the tests and the editor: what the scene shows.
    QGraphicsView* graphicsView() const { return view; }
    const QMap<int, GraphicsFaceItemGroup*>& faceBoxes() const { return faceItems; }
    const QMap<QPair<int, int>, GraphicsRowLineItemGroup*>& rowLineItems() const { return rowLines; }
    const QMap<QPair<int, int>, GraphicsRowLineItemGroup*>& dragLineItems() const { return dragLines; }

signals:
    void facesSelected(QList<int> face_ixs);
    void faceClicked(int face_ix);

public slots:
    void imageReset(QImage image);
    void imageCleared();
    void createFace(QPointF point);
    void selectFaces(QList<int> face_ixs);

private slots:
    void modelReset();
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void rowsInserted(const QModelIndex& parent, int first, int last);
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void selectionChanged();
    void facesArranged();
    void mouseTimeout();
    void arrangeTimeout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A view that was laid out while hidden learns its real size only when it is shown.
    void showEvent(QShowEvent* event) override;

private:
    bool hasBox(int face_ix) const;
    QRectF faceRect(int face_ix) const;
    void addFaceItem(int face_ix);
    void removeFaceItem(int face_ix);
    void clearFaceItems();
    int faceIndex(GraphicsFaceItemGroup* item) const;
    void clearRowLines();
    GraphicsRowLineItemGroup* createRowLine(int a, int b, int kind);
    void fitView();

    // The row-drawing gesture (groupnamesfacesimagewidget_rows.cpp).
    enum class Hit { Face, Photo, Other };
    Hit hitTest(QPointF scenePos, int& face_ix) const;
    void mousePressed(QGraphicsSceneMouseEvent* event);
    void mouseMoved(QGraphicsSceneMouseEvent* event);
    void mouseReleased();
    void sortDraggedFaces();
    QPointF faceCentre(int face_ix) const;
    void commitDraggedFaces();

    GroupNamesFacesModel* facesModel;
    GroupNamesRowsModel* rowsModel;
    QImage image;
    QGraphicsScene* scene;
    QGraphicsView* view;
    std::shared_ptr<QGraphicsPixmapItem> pixmapItem;
    QTimer* mouseTimer;
    QTimer* arrangeTimer;
    QMap<int, GraphicsFaceItemGroup*> faceItems;
    mutable QMap<GraphicsFaceItemGroup*, int> faceIndexes;
    QMap<QPair<int, int>, GraphicsRowLineItemGroup*> rowLines;
    QPointF pressPosition;
    QList<int> draggedFaces;
    QMap<QPair<int, int>, GraphicsRowLineItemGroup*> dragLines;
};
