#include "document/merge/mergeimagequestions.h"

#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "resources/stringtable.h"
#include "win/hresult.h"

#include <QApplication>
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
    const int button = ShowMessage(text, QMessageBox::Warning,
                                   QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                                   QApplication::activeWindow());
    if (button == QMessageBox::Retry)
        return MergeFileAnswer::Retry;
    if (button == QMessageBox::Abort)
        throw CMyException(E_ABORT, "AskAboutMergedFile", __FILE__, __LINE__);
    // Shift is read as the box closes: the user holds it while choosing Ignore.
    const bool shiftHeld = qGuiApp && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    return shiftHeld ? MergeFileAnswer::IgnoreAll : MergeFileAnswer::Ignore;
}
