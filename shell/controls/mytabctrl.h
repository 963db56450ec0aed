#pragma once

#include <QTabBar>

// A tab control that paints itself flat in the button-face colour: the tabs along the top
// and, below them, the page area with a one-pixel border, on which the dialog lays its pages.
// All tabs have the same colour; the selected one is marked only by its bottom edge, which
// opens into the page. A tab shows at most the first 31 characters of its text.
class CMyTabCtrl : public QTabBar {
    Q_OBJECT

public:
    explicit CMyTabCtrl(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
