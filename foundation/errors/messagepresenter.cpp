#include "foundation/errors/messagepresenter.h"

#include "foundation/foundationlog.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QApplication>
#include <QThread>

#include <utility>

namespace {

MessagePresenter& CurrentPresenter()
{
    static MessagePresenter presenter;
    return presenter;
}

QMessageBox::StandardButton ShowMessageBox(const UserMessage& message)
{
    if (message.ownDialog)
        return message.ownDialog();
    const auto box = CreateMessageBox(message);
    if (message.onTop) {
        box->show();
        box->raise();
        box->activateWindow();
    }
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

QMessageBox::StandardButton PresentInMessageBox(const UserMessage& message)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        // Without a widget application there is nothing to show a box on.
        qCWarning(lcFoundation, "%s: %s", qUtf8Printable(message.caption),
                 qUtf8Printable(message.details.isEmpty() ? message.text : message.details));
        return QMessageBox::NoButton;
    }
    if (QThread::currentThread() == application->thread())
        return ShowMessageBox(message);
    // A worker's message is shown by the user-interface thread while the worker waits, as a
    // box of its own would have held it.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QMetaObject::invokeMethod(
        application, [&] { answer = ShowMessageBox(message); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

QMessageBox::StandardButton ShowMessage(const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, QWidget* parent)
{
    UserMessage message;
    message.caption = LoadStringResource(AFX_IDS_APP_TITLE);
    message.text = text;
    message.icon = icon;
    message.buttons = buttons;
    message.parent = parent;
    return PresentMessage(message);
}

QMessageBox::StandardButton AnswerFileChoice(const UserMessage& choice, const std::optional<QStringList>& paths)
{
    if (!paths)
        return QMessageBox::Cancel;
    if (choice.chosenFiles)
        *choice.chosenFiles = *paths;
    return QMessageBox::Ok;
}

std::unique_ptr<QMessageBox> CreateMessageBox(const UserMessage& message)
{
    auto box = std::make_unique<QMessageBox>(message.icon, message.caption, message.text, message.buttons,
                                             message.parent);
    if (message.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(message.defaultButton);
    if (message.onTop) {
        // In this order: a change of modality makes the box set its window flags afresh.
        box->setWindowModality(Qt::ApplicationModal);
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box;
}

QMessageBox::StandardButton PresentMessage(const UserMessage& message)
{
    if (const MessagePresenter& presenter = CurrentPresenter())
        return presenter(message);
    return PresentInMessageBox(message);
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter)
{
    return std::exchange(CurrentPresenter(), std::move(presenter));
}
