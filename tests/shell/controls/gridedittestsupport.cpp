/*
 * Drives the focused widget with keys, runs queued closes and deletions, and pins the locale while
 * a guard object lives.
 */
#include "shell/controls/gridedittestsupport.h"

#include "foundation/text/datetext.h"

#include <QCoreApplication>
#include <QTest>

void Settle()
{
    QCoreApplication::processEvents();
    // processEvents alone can leave deleteLater requests waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void TypeToFocus(const QString& text)
{
    // The focus is looked up for each character, as the first one may open an editor.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

PinnedLocale::PinnedLocale()
    : m_previous(QLocale())
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(english);
    SetUserLocale(english);
}

PinnedLocale::~PinnedLocale()
{
    QLocale::setDefault(m_previous);
    SetUserLocale(m_previous);
}
