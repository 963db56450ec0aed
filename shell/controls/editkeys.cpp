/*
 * Checks the key first and the focus second, so the widget casts run only for the listed key
 * combinations.
 */
#include "shell/controls/editkeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <iterator>

namespace {

constexpr QKeySequence::StandardKey kEditKeys[] = {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                                   QKeySequence::Paste, QKeySequence::Undo};

bool IsTextEdit(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo && combo->isEditable();
}

} // namespace

bool IsKeyOfFocusedEdit(const QKeyEvent& key)
{
    // Qt sends ShortcutOverride before it tries shortcuts and KeyPress when the key is delivered,
    // so the answer has to be the same for both.
    if (key.type() != QEvent::KeyPress && key.type() != QEvent::ShortcutOverride)
        return false;
    // QKeyEvent::matches compares with the platform's own bindings, so one standard key may stand
    // for several combinations.
    if (std::none_of(std::begin(kEditKeys), std::end(kEditKeys),
                     [&key](QKeySequence::StandardKey standard) { return key.matches(standard); }))
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus && IsTextEdit(focus);
}
