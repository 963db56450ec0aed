/*
 * Guards event delivery: an exception from a handler is caught in notify, turned into its text and
 * shown in a message box, after which the event loop carries on. Running out of memory has its own
 * path with a fixed text, and a report that fails in turn is only logged.
 */
#include "mainframe/tavikqtapplication.h"

#include "mainframe/framelog.h"
#include "mainframe/messagebox.h"

#include "foundation/errors/capturedexception.h"

#include <new>

namespace {

// The report for a handler that ran out of memory.
void ReportMemoryException()
{
    // This runs inside a catch block of notify, whose sibling handlers would not catch a throw
    // from here, so it needs its own try.
    try {
        ReportWndProcException(MessageHandlerException(QStringLiteral("Out of memory.")));
    } catch (...) {
        // Nothing more can be shown.
        qCCritical(lcFrame).noquote() << "Out of memory, and the report failed:" << DescribeCurrentException();
    }
}

} // namespace

CTavikQtApplication::CTavikQtApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

CTavikQtApplication::~CTavikQtApplication() = default;

bool CTavikQtApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ReportMemoryException();
    } catch (...) {
        try {
            CapturedException captured;
            CaptureCurrentException(captured);
            QString text;
            captured.GetQtText(text);
            ReportWndProcException(MessageHandlerException(text));
        } catch (const std::bad_alloc&) {
            ReportMemoryException();
        } catch (...) {
            // The report itself failed; the program still goes on.
            qCCritical(lcFrame).noquote() << "An error report failed:" << DescribeCurrentException();
        }
    }
    // Reached only after an exception; the event then counts as not handled.
    return false;
}

void ReportWndProcException(const MessageHandlerException& exception)
{
    AfxMessageBox(exception.GetErrorMessage());
}
