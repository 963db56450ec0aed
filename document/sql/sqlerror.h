#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace sql {

// A failure reported by a database library: its error code and the message built from it
// (8-bit text), which what() returns. Each connection kind derives its own error from it,
// so that callers may catch one kind or every kind.
class Error : public std::exception {
public:
    Error(std::int32_t code, std::string message) : m_code(code), m_message(std::move(message)) {}

    std::int32_t Code() const noexcept { return m_code; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::int32_t m_code;
    std::string m_message;
};

} // namespace sql
