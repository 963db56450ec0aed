/*
 * Sends a throwing event to a receiver and checks that the exception's text becomes a message,
 * while sendEvent returns false.
 */
#include "frametestsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

namespace {

// A receiver whose handler fails.
class FailingReceiver : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("the handler failed");
        return QObject::event(event);
    }
};

class HandlerFailure : public FrameTest {};

TEST_F(HandlerFailure, IsShownAndTheProgramGoesOn)
{
    FailingReceiver receiver;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(m_messages, QStringList({"the handler failed"}));
    // The second failure must be reported too, taking the count from 1 to 2.
    QEvent again(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &again);
    EXPECT_EQ(m_messages.size(), 2);
}

} // namespace
