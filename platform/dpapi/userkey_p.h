#pragma once

#include "win/hresult.h"

#include <QString>

#include <array>
#include <cstddef>

namespace dpapi::detail {

inline constexpr std::size_t kKeyBytes = 32;

// The user's secret key, wiped from memory when it goes.
class UserKey {
public:
    UserKey() = default;
    ~UserKey();
    UserKey(const UserKey&) = delete;
    UserKey& operator=(const UserKey&) = delete;

    // Reads the key file; with create, makes it first when there is none.
    DWORD Load(bool create);
    const unsigned char* Bytes() const { return m_bytes.data(); }

private:
    std::array<unsigned char, kKeyBytes> m_bytes{};
};

// Where the key lies: a file of the settings folder.
QString UserKeyPath();

} // namespace dpapi::detail
