#pragma once

#include <QWidget>

class CUpDownEdit;
class QToolButton;

// The small up and down arrows beside a correction field: each press steps its buddy by one
// within the buddy's own range, as typing Up or Down in the field would.
class CCorrectionSpin : public QWidget {
    Q_OBJECT

public:
    explicit CCorrectionSpin(QWidget* parent = nullptr);

    void SetBuddy(CUpDownEdit* buddy) { m_buddy = buddy; }
    CUpDownEdit* GetBuddy() const { return m_buddy; }
    // Presses an arrow: +1 up, -1 down.
    void Step(int count);

private:
    CUpDownEdit* m_buddy = nullptr;
};
