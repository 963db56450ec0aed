#pragma once

#include "imaging/lutobject.h"
#include "render/luts/lutcurvepoints.h"

#include <QWidget>

#include <array>

class QComboBox;

// The curve editor of a look-up table: one of its four curves at a time (the common one, then
// red, green, blue) on a square of input against output levels, the others faint behind it.
// Pressing the left button on a point drags it, pressing beside the curve adds a point there
// and drags it, the right button on a point removes it; the end points stay at the first and
// last input level. Until it is given a table it shows an empty square.
class CLutCurveEditor : public QWidget {
    Q_OBJECT

public:
    explicit CLutCurveEditor(QWidget* parent = nullptr);

    // The table to edit, in its mode; the common curve comes to the front.
    void SetTable(const qyvImage::LutObject& table);
    // The table as edited, in the mode it was given with.
    qyvImage::LutObject GetTable() const;
    // Back to showing no table.
    void Clear();
    bool HasTable() const { return m_hasTable; }
    // Whether the user changed a curve since the table was given.
    bool IsModified() const { return m_modified; }

    // The curve in front: 0 common, 1 red, 2 green, 3 blue.
    int CurrentCurve() const { return m_curve; }
    void SetCurrentCurve(int curve);
    const LutCurvePoints& Points(int curve) const { return m_points[std::size_t(curve)]; }
    QComboBox* CurveBox() const { return m_curveBox; }
    // Where a level pair lies on the widget, and the level pair under a widget position.
    QPoint PositionOf(const QPoint& levels) const;
    QPoint LevelsAt(const QPoint& position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void edited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect PlotRect() const;
    // The index of the front curve's point within reach of position; -1 when none is.
    int PointAt(const QPoint& position) const;
    void MoveDragged(const QPoint& position);
    void MarkEdited();

    QComboBox* m_curveBox;
    std::array<LutCurvePoints, 4> m_points;
    std::int32_t m_mode = qyvImage::LutObject::kInputMode;
    int m_curve = 0;
    int m_dragged = -1;
    bool m_hasTable = false;
    bool m_modified = false;
};
