#pragma once

#include <QLineEdit>

// A whole-number box for angles, percentages and sizes: typed, stepped with Up and Down (or
// keypad "*" and "/") or turned with the wheel. The text is always kept in one tidy form so
// that what the user sees is the value the program uses: an out-of-range number wraps, is
// clamped or is refused, depending on the box, and where negatives are allowed a positive
// value carries a "+" to make the sign obvious. Typing "+" or "-" begins a fresh number, "."
// clears the box, and anything else that is not a digit is ignored. Leaving the box or
// pressing Enter pulls the value into range.
class CUpDownEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CUpDownEdit(QWidget* parent = nullptr);

    // Shows the sign of a positive value only when the range allows negative ones, where a
    // bare "5" could be misread: "+5" then, "5" otherwise.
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
