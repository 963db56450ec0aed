#include "foundation/errors/errorbox.h"

#include "codepage/codepage.h"
#include "com/errorinfo.h"
#include "foundation/errors/comerrortext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "win/systemmessage.h"

namespace {

constexpr int kMaxSystemText = 512;

QString ApplicationName()
{
    return LoadStringResource(AFX_IDS_APP_TITLE);
}

void Present(const QString& caption, const QString& text)
{
    PresentMessage(ErrorBoxMessage(caption, text));
}

} // namespace

void ShowExceptionMessage(const std::exception& e)
{
    Present(ApplicationName(), FormatExceptionText(e));
}

void ShowComErrorMessage(const ComError& error)
{
    ComErrorTexts texts = FormatComError(error);
    if (texts.caption.isEmpty())
        texts.caption = ApplicationName();
    Present(texts.caption, texts.text);
}

void ShowUnexpectedErrorMessage()
{
    Present(ApplicationName(), FormatUnexpectedError());
}

QString FormatUnexpectedError()
{
    const QString text = win::SystemMessageText(STG_E_UNKNOWN).left(kMaxSystemText);
    return text.isEmpty() ? QStringLiteral("An unexpected error occurred") : text;
}

QString FormatExceptionText(const std::exception& e)
{
    const char* what = e.what();
    const QString text = codepage::FromAnsi(what ? what : "");
    return text.isEmpty() ? FormatUnexpectedError() : text;
}

void ReportCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        // The program's own exception is a standard exception and takes the same box.
        ShowExceptionMessage(e);
    } catch (const ComError& error) {
        ShowComErrorMessage(error);
    } catch (...) {
        ShowUnexpectedErrorMessage();
    }
}

bool RunUnderStandardHandler(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

UserMessage ErrorBoxMessage(const QString& caption, const QString& text)
{
    UserMessage message;
    message.caption = caption;
    message.text = text;
    message.icon = QMessageBox::Critical;
    message.buttons = QMessageBox::Ok;
    message.onTop = true;
    return message;
}
