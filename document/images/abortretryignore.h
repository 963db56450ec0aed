#pragma once

#include <QString>

#include <functional>

// What a loader asks when a file it needs cannot be had: true to try again, false to go on
// without the result. abort is the caller's flag, or none when the caller has no way to stop
// but by an exception.
using ErrorPolicy = std::function<bool(const QString& message, bool* abort)>;

// The usual policy for background loads: asks in a warning box (Abort, Retry, Ignore) over the
// active window. Retry answers true and Ignore false; Abort answers false after setting
// *abort, or throws CMyException(E_ABORT) when abort is null.
bool OnErrorAbortRetryIgnore(const QString& message, bool* abort);

// The same box, modal for the whole program and above every window: for a load the user must
// answer before anything else goes on, such as a page of a running print.
bool OnErrorAbortRetryIgnoreOnTop(const QString& message, bool* abort);
