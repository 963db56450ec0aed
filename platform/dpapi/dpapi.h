#pragma once

#include "win/hresult.h"

#include <QByteArray>

// Data protection for the current user: a byte block is sealed (encrypted and
// authenticated) with a secret key that only this user can read, so that a password kept in
// the settings never lies there in the clear. The key is a random file of the user's own
// (mode 0600) in the settings folder, made on the first protection; a block protected with
// one key file does not unprotect with another. A protected block opens with a fixed
// prefix, which tells it from a plain value.
//
// The calls return Win32 error codes: ERROR_SUCCESS; ERROR_INVALID_DATA for a block that is
// not protected, damaged or protected with another key; ERROR_FILE_NOT_FOUND when there is
// no key to unprotect with; ERROR_ACCESS_DENIED for a key file that others may read or that
// cannot be written; ERROR_INVALID_FUNCTION when the system has no cryptography to offer.

DWORD CryptProtectData(const QByteArray& plain, QByteArray& protectedData);
DWORD CryptUnprotectData(const QByteArray& protectedData, QByteArray& plain);

// Whether the bytes carry the prefix of a protected block (a plain value does not).
bool IsProtectedData(const QByteArray& bytes);
