#include "foundation/errorbox.h"

#include "codepage/codepage.h"
#include "com/errorinfo.h"
#include "foundation/comerrortext.h"
#include "foundation/foundationlog.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "win/systemmessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <utility>

namespace {

constexpr int kMaxSystemText = 512;

QString ApplicationName()
{
    return LoadStringResource(AFX_IDS_APP_TITLE);
}

void PresentInMessageBox(const QString& caption, const QString& text)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        // Without a widget application there is nothing to show a box on.
        qCWarning(lcFoundation, "%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
        return;
    }
    const auto show = [caption, text] {
        const auto box = CreateErrorBox(caption, text);
        box->show();
        box->raise();
        box->activateWindow();
        box->exec();
    };
    // Workers report failures too; their boxes are shown by the user-interface thread while
    // the worker waits, as a box of its own would have held it.
    if (QThread::currentThread() == application->thread())
        show();
    else
        QMetaObject::invokeMethod(application, show, Qt::BlockingQueuedConnection);
}

ErrorBoxPresenter& CurrentPresenter()
{
    static ErrorBoxPresenter presenter;
    return presenter;
}

void Present(const QString& caption, const QString& text)
{
    if (const ErrorBoxPresenter& presenter = CurrentPresenter())
        presenter(caption, text);
    else
        PresentInMessageBox(caption, text);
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

std::unique_ptr<QMessageBox> CreateErrorBox(const QString& caption, const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // In this order: a change of modality makes the box set its window flags afresh.
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter)
{
    return std::exchange(CurrentPresenter(), std::move(presenter));
}
