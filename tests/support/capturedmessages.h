#pragma once

#include "foundation/errors/messagepresenter.h"

#include <QStringList>

namespace testsupport {

// Takes the texts of the messages put to the user while it lives, each answered with OK,
// instead of showing them.
class CapturedMessages {
public:
    CapturedMessages()
        : m_previous(SetMessagePresenter([this](const UserMessage& message) {
            texts << message.text;
            return QMessageBox::Ok;
        }))
    {
    }
    ~CapturedMessages() { SetMessagePresenter(m_previous); }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    QStringList texts;

private:
    MessagePresenter m_previous;
};

} // namespace testsupport
