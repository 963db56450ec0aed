#pragma once

#include "foundation/errors/messagepresenter.h"

#include <QString>

#include <vector>

namespace sqltest {

// Keeps the messages the database layer would show, for as long as it lives; the error boxes
// are not its concern.
class SqlMessageCapture {
public:
    SqlMessageCapture()
        : m_previous(SetMessagePresenter([this](const UserMessage& message) {
            if (message.onTop)
                return QMessageBox::NoButton;
            m_texts.push_back(message.text);
            return QMessageBox::Ok;
        }))
    {
    }
    ~SqlMessageCapture() { SetMessagePresenter(m_previous); }
    SqlMessageCapture(const SqlMessageCapture&) = delete;
    SqlMessageCapture& operator=(const SqlMessageCapture&) = delete;

    const std::vector<QString>& Texts() const { return m_texts; }

private:
    std::vector<QString> m_texts;
    MessagePresenter m_previous;
};

} // namespace sqltest
