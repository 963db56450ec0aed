#pragma once

#include "shell/controls/gridtestsupport.h"

#include <QApplication>
#include <QLocale>
#include <QString>

// Lets the editors that closed themselves go: their queued close and deletion run.
void Settle();

// The widget that has the keyboard focus, as the type asked for; null when it is another.
template <typename Editor>
Editor* FocusedAs()
{
    return qobject_cast<Editor*>(QApplication::focusWidget());
}

// Keys and typed text for whatever has the focus now (the grid or an open editor).
void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeToFocus(const QString& text);

// Holds the user locale (Qt's default and the date and currency helpers') at English
// (United States) for its lifetime, so that dates and amounts read and show the same on
// every machine.
class PinnedLocale {
public:
    PinnedLocale();
    ~PinnedLocale();
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

private:
    QLocale m_previous;
};
