#pragma once

#include <QTreeWidget>

// The program's plain tree control: one column of labelled items with lines and buttons,
// no header, the selection shown even while another window has the focus.
class CMyTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CMyTreeCtrl(QWidget* parent = nullptr);
};
