/*
 * Passes the bytes of Qt's saveState and restoreState to and from one binary profile entry;
 * failures are logged, not returned to the caller.
 */
#include "shell/barstate.h"

#include "shell/shelllog.h"

#include "registry/profile.h"

#include <QByteArray>
#include <QMainWindow>

namespace {

const QString kStateEntry = QStringLiteral("State");

} // namespace

void SaveBarState(const QMainWindow& frame, const QString& section)
{
    if (!WriteProfileBinary(section, kStateEntry, frame.saveState()))
        qCWarning(lcShell) << "The bar layout could not be saved under" << section;
}

void LoadBarStateSafe(QMainWindow& frame, const QString& section)
{
    QByteArray state;
    // Without a readable value there is nothing to restore, so no warning is logged.
    if (!GetProfileBinary(section, kStateEntry, state))
        return;
    if (!frame.restoreState(state))
        qCWarning(lcShell) << "The saved bar layout under" << section << "is damaged and was ignored";
}
