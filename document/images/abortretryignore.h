#pragma once

#include <QString>

#include <functional>

// What a loader asks when a file it needs cannot be had: true to try again, false to go on
// without the result. abort is the caller's flag, or none when the caller has no way to stop
// but by an exception.
using ErrorPolicy = std::function<bool(const QString& message, bool* abort)>;

// The policy of the background loads: the message in a warning box with Abort, Retry and
// Ignore over the active window. Retry tries again; Ignore goes on; Abort sets the caller's
// flag and goes on, or raises CMyException E_ABORT when the caller passed no flag.
bool OnErrorAbortRetryIgnore(const QString& message, bool* abort);
