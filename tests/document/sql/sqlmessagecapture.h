#pragma once

#include "document/sql/sqlmessage.h"

#include <QString>

#include <vector>

namespace sqltest {

// Keeps the messages the database layer would show, for as long as it lives.
class SqlMessageCapture {
public:
    SqlMessageCapture()
        : m_previous(SetSqlMessagePresenter([this](const QString& text) { m_texts.push_back(text); }))
    {
    }
    ~SqlMessageCapture() { SetSqlMessagePresenter(m_previous); }
    SqlMessageCapture(const SqlMessageCapture&) = delete;
    SqlMessageCapture& operator=(const SqlMessageCapture&) = delete;

    const std::vector<QString>& Texts() const { return m_texts; }

private:
    std::vector<QString> m_texts;
    SqlMessagePresenter m_previous;
};

} // namespace sqltest
