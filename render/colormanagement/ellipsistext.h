#pragma once

#include <QString>
#include <QWidget>

// A line of text that is shortened with an ellipsis where it does not fit (at its end, or in
// the middle of a path), never wrapped; drawn over its parent's background.
class EllipsisText : public QWidget {
public:
    EllipsisText(unsigned flags, QWidget* parent);

    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_flags;
    QString m_text;
};
