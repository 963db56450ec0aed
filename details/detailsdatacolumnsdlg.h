#pragma once

#include <QDialog>

class QListWidget;
class QToolButton;

// The dialog in which the user orders the column layout of the details data pages and turns
// its entries on and off. The list starts as the current layout; OK makes the list the
// layout, Cancel leaves the layout as it was.
class DetailsDataColumnsDlg : public QDialog {
    Q_OBJECT

public:
    // The page over which the dialog opens and which it keeps disabled while it runs.
    explicit DetailsDataColumnsDlg(QWidget* page);

    // Runs the dialog modally over the page; true when the user accepted it, and the page is
    // to set its columns up again.
    bool run();

    QListWidget& List() const { return *m_list; }
    QToolButton& UpButton() const { return *m_up; }
    QToolButton& DownButton() const { return *m_down; }

    void accept() override;

public slots:
    // Enables the arrows where the selection can move.
    void reset();
    // Moves the selected entries as one block, in their order, one row above the first of
    // them (moveUp) or one below the last (moveDown); the entries between them go to the
    // other side of the block.
    void moveUp();
    void moveDown();

private:
    void MoveSelected(bool up);

    QWidget* m_page;
    QListWidget* m_list = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
