#pragma once

#include "shell/controls/ownerctl.h"

#include <QImage>

// Hue picker: a horizontal strip of hues with a marker at the current one; click or drag to
// choose. The strip spans 400 degrees (from -20 on the left to 380 on the right), so each end
// previews the wrap-around of the colour wheel; a pointer in either overlap clamps to 0 or
// 359. Every change emits command(control id, kEnChange) for the owning dialog.
class CSepiaHueSwatchCtl : public COwnerCtl {
    Q_OBJECT

public:
    static constexpr int kEnChange = 0x300;

    explicit CSepiaHueSwatchCtl(QWidget* parent = nullptr);

    // The hue in degrees, 0..359; setting it does not repaint or notify.
    int GetHue() const { return m_hue; }
    void SetHue(int hue) { m_hue = hue; }

    // The band: the client rectangle less its two-pixel edge.
    QRect BandRect() const;
    // The hue band column c of a band w pixels wide shows; w must be positive.
    static int ColumnHue(int column, int width);
    // The hue the pointer at x picks on a band w pixels wide starting at left.
    static int PickedHue(int x, int left, int width);

    void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;
    void DoLButtonDown(unsigned flags, const QPoint& point) override;
    void DoLButtonUp(unsigned flags, const QPoint& point) override;
    void DoMouseMove(unsigned flags, const QPoint& point) override;

signals:
    void command(int controlId, int code);

private:
    // The edge and band of a look for the client rectangle, made on first use at each size.
    const QImage& Face(const QRect& client, bool enabled);
    void DrawMarker(QPainter* dc, const QRect& band);

    QImage m_enabledFace;
    QImage m_disabledFace;
    QImage m_marker;
    int m_hue = 0;
};
