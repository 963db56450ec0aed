/*
 * Puts the application's title and the requested string into a UserMessage and hands it to
 * PresentMessage; comparing the result with Yes turns No and other results alike into false.
 */
#include "details/detailsconfirm.h"

#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QMessageBox>

bool ConfirmDetailsDelete(QWidget* parent, unsigned int textId)
{
    UserMessage question;
    question.caption = LoadStringResource(AFX_IDS_APP_TITLE);
    question.text = LoadStringResource(textId);
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    question.parent = parent;
    return PresentMessage(question) == QMessageBox::Yes;
}
