#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

#include <functional>

// The drop-down list of the colour pages: text lines indented from the edge, and separators
// drawn as a rule across the middle. The pages keep what each line stands for; the list
// knows only its texts and which lines are separators.
class ProfileLineCombo : public QComboBox {
public:
    explicit ProfileLineCombo(QWidget* parent = nullptr);

    void InsertLine(int index, const QString& text, bool separator);
    bool IsSeparator(int index) const;
    // Shows the line (-1 none) without calling the page back.
    void ShowLine(int index);
    // The line shown before the user's last move.
    int ShownLine() const { return m_shown; }

    // The line a move from the previous line to the chosen one lands on: separators are passed
    // over in the direction of the move; -1 when the move runs off either end (the previous
    // line stays).
    int LandingLine(int previous, int chosen) const;

    // Called on each change the user makes, with the line shown before and the one chosen.
    std::function<void(int previous, int chosen)> onMove;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shown = -1;
};

// Draws the lines of a ProfileLineCombo's list.
class ProfileLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
