#pragma once

#include <QLineEdit>

// An edit box for a whole number that the user types, steps with Up and Down (or "*" and "/"
// on the keypad) and the mouse wheel, and that keeps its text in a canonical form: values
// out of range are wrapped, clamped or refused, and positive values show a leading "+" when
// the range also allows negative ones. A "+" or "-" typed starts a new number, "." empties the
// box, other characters but digits are swallowed. On leaving the box (and on Enter) the value
// is brought into range.
class CUpDownEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CUpDownEdit(QWidget* parent = nullptr);

    // "+5" when the minimum is below 0 and the value above 0, else "5".
    virtual QString FormatValue(int value) const;
    // The leading integer of the text after any white space, 0 when there is none; what
    // follows it (a unit sign) is ignored. Values beyond the int range stop at its ends.
    virtual int ParseValue(const QString& text) const;

    // Sets the range and step and switches the range check on.
    void SetRange(int minimum, int maximum, int step);
    // Sets the step and switches the range check off.
    void SetNoRange(int step);
    void SetWrap(bool wrap);

    // Puts the value into range (with wrap, past one end continues from the other; without,
    // it is refused, or with force clamped) and shows its canonical text. False when refused.
    bool ApplyValue(int value, bool force);
    // Applies the value shown plus count steps, without force.
    bool StepBy(int count);
    // Applies the value shown.
    void Validate(bool force);

    // Shows the text of the value without checking it.
    void ShowValue(int value);
    // The value the text shows.
    int ReadValue() const;
    // Sets the text as a program does: a text whose value is in range takes its canonical
    // form at once ("5" becomes "+5" with a negative minimum); one out of range stays as it is
    // until the user leaves the box.
    void SetWindowText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Starts a new number with a sign, or empties the box for an empty sign.
    void StartNumber(const QString& sign);

    int m_minimum = 1;
    int m_maximum = 100;
    bool m_rangeOn = true;
    int m_step = 1;
    bool m_wrap = false;
};
