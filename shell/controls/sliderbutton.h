#pragma once

#include "shell/controls/updownedit.h"

#include <QRect>

class wcSliderPopup;

// An up-down edit with a small drop-down button at one edge. Pressing the button, or Ctrl
// with the full-stop key, opens a slider pop-up (wcSliderPopup) for the slider range; the box
// shows each value the slider takes. The owning dialog hears of every value through
// sliderChanged (also for typed values within the slider range) and of the pop-up's closing
// through sliderClosed, both with the box's control id (dialogitem.h).
class wcSliderButton : public CUpDownEdit {
    Q_OBJECT

public:
    // Button sides.
    static constexpr int kButtonRight = 0;
    static constexpr int kButtonLeft = 1;

    explicit wcSliderButton(QWidget* parent = nullptr);

    // Places the box under parent at rect with the text and control id, the button on the
    // given side.
    virtual bool Create(int buttonSide, const QString& text, const QRect& rect, QWidget* parent, int id);
    // Called for a typed value outside the slider range, which is not reported.
    virtual void OnValueOutOfRange();
    // 0 for one integer within the slider range and nothing else, 1 for one outside it, 2 for
    // any other text, 3 for a lone sign.
    virtual int CheckText() const;

    // The slider range; with clampTyped typed values are kept within it too, else they are
    // not checked.
    void SetRange(int minimum, int maximum, bool clampTyped);
    // Shows a value within the slider range; others are ignored.
    void SetValue(int value);
    int GetValue() const { return m_value; }
    int SliderMinimum() const { return m_sliderMinimum; }
    int SliderMaximum() const { return m_sliderMaximum; }
    bool IsCreated() const { return m_created; }
    // 0 hides the button: the box takes its whole width and no pop-up opens.
    void SetButtonStyle(int shown);

    // Opens the pop-up with the thumb under point (screen coordinates), below the button.
    void ShowPopup(const QPoint& point, bool fromKeyboard);

    // Where the button is, in the box's coordinates; empty while hidden.
    const QRect& GetButtonRect() const { return m_buttonRect; }

signals:
    void sliderChanged(int value, int controlId);
    void sliderClosed(int value, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Button looks.
    static constexpr int kNormal = 0;
    static constexpr int kPushed = 1;
    static constexpr int kInactive = 2;

    void RecalcButton();
    void DrawButton(int state);
    void OnTextChanged(const QString& text);
    void OnPopupChanged(int value);
    void OnPopupClosed(int value);

    int m_buttonShown = 1;
    int m_buttonOnLeft = 0;
    int m_buttonState = kNormal;
    QRect m_buttonRect;
    int m_value = 0;
    int m_sliderMinimum = 0;
    int m_sliderMaximum = 100;
    bool m_showingSliderValue = false; // the text follows the pop-up, which reports by itself
    bool m_created = false;            // placed by Create
};

// Angles: the value followed by a degree sign.
class wcSliderButton_Degrees : public wcSliderButton {
    Q_OBJECT

public:
    using wcSliderButton::wcSliderButton;
    QString FormatValue(int value) const override;
};

// Percentages: the value followed by a percent sign.
class wcSliderButton_Percent : public wcSliderButton {
    Q_OBJECT

public:
    using wcSliderButton::wcSliderButton;
    QString FormatValue(int value) const override;
};

// Sizes: the plain number.
class wcSliderButton_Dimension : public wcSliderButton {
    Q_OBJECT

public:
    using wcSliderButton::wcSliderButton;
    QString FormatValue(int value) const override;
};

// Puts the slider button in the place of the dialog's edit box of that id, the first time
// only. Throws CMyException (E_NOTIMPL) when the dialog has no edit box of that id.
void DDX_SliderButton(QWidget* dialog, int id, wcSliderButton& button, int buttonSide);
