/*
 * Shows the text in a modal warning box unless a presenter is installed, which then gets the text
 * alone. The presenter lives in a function-local static, so it exists whenever it is first asked
 * for.
 */
#include "shell/frame/messagebox.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QMessageBox>

#include <utility>

namespace {

MessageBoxPresenter& Presenter()
{
    static MessageBoxPresenter presenter;
    return presenter;
}

} // namespace

void AfxMessageBox(const QString& text, QWidget* parent)
{
    if (const MessageBoxPresenter& presenter = Presenter()) {
        presenter(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, LoadStringResource(AFX_IDS_APP_TITLE), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}
