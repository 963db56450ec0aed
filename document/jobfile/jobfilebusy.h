#pragma once

#include "foundation/events/waitcursor.h"
#include "shell/busyapp.h"

#include <QString>

#include <functional>
#include <optional>

namespace jobfile {

// Asked by every busy indicator, besides its progress dialog, whether the user has cancelled.
// None by default; an empty function removes it again.
using CancelSource = std::function<bool()>;
void SetCancelSource(CancelSource source);

// A long job-file operation: the wait cursor and the application's busy progress dialog with
// the text, where there are widgets to show them. The work asks it between the pieces it
// writes whether to go on, so that a cancel never leaves a piece half written.
class BusyIndicator {
public:
    explicit BusyIndicator(unsigned int textId);
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    // Whether the user has cancelled; lets the dialog show when due and a click on its Cancel
    // button arrive first.
    bool WasCanceled();

private:
    CWaitCursor m_cursor;
    QString m_text;
    std::optional<CBusyApp> m_busy;
};

} // namespace jobfile
