#include "document/merge/mergeimagequestions.h"

#include "document/images/abortretryignore.h"
#include "resources/stringtable.h"

#include <QCoreApplication>
#include <QGuiApplication>

void PumpBetweenMergedImages()
{
    static bool pumping = false;
    if (pumping || !QCoreApplication::instance())
        return;
    pumping = true;
    const struct Unpump {
        ~Unpump() { pumping = false; }
    } unpump;
    QCoreApplication::processEvents();
}

MergeFileAnswer AskAboutMergedFile(unsigned int stringId, const QString& name)
{
    QString text = LoadStringResource(stringId);
    text.replace(QStringLiteral("%1!s!"), name);
    // Abort ends the merge by the exception the policy raises without an abort flag.
    if (OnErrorAbortRetryIgnore(text, nullptr))
        return MergeFileAnswer::Retry;
    // Shift is read as the box closes: the user holds it while choosing Ignore.
    const bool shiftHeld = qGuiApp && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    return shiftHeld ? MergeFileAnswer::IgnoreAll : MergeFileAnswer::Ignore;
}
