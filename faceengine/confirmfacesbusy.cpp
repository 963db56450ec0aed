/*
 * Tries to make a face engine until one is there, the user gives up or an exception ends the loop.
 * A null engine leads to the question, while an exception is shown and ends with none.
 */
#include "faceengine/confirmfacesbusy.h"

#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "faceengine/facesdlib.h"

QSharedPointer<Faces> ConfirmFacesBusy(QWidget* mainWindow)
{
    // Declared outside the try block, so the window is still disabled while the catch block shows
    // its message.
    const CWindowDisabler disabled(mainWindow);
    try {
        for (;;) {
            if (QSharedPointer<Faces> engine = CreateFacesDlib())
                return engine;
            UserMessage question;
            question.caption = QStringLiteral("Faces");
            question.text = QStringLiteral("Faces service is busy in another application.\n\nWhat would you like to do?");
            question.icon = QMessageBox::Question;
            question.buttons = QMessageBox::Retry | QMessageBox::Cancel;
            question.parent = mainWindow;
            if (PresentMessage(question) != QMessageBox::Retry)
                return {};
        }
    } catch (...) {
        ReportCurrentException();
    }
    return {};
}
