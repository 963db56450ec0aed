#pragma once

#include <QObject>

class CGridCtrl;

// Makes a grid a target of drag and drop: drags that enter, move over, leave and drop on its
// cells are handed to the grid's OnDragEnter, OnDragOver, OnDragLeave and OnDrop, and their
// answers become the drop action the dragging side sees.
class CGridDropTarget : public QObject {
    Q_OBJECT

public:
    CGridDropTarget() = default;

    // Only once, and only for a grid; whether the grid now takes drops.
    bool Register(CGridCtrl* grid);
    void Revoke();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CGridCtrl* m_grid = nullptr;
    bool m_registered = false;
};
