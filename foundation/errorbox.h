#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class ComError;
class QMessageBox;

// The three standard error boxes, in which every failure that reaches the user ends.
void ShowExceptionMessage(const std::exception& e);
void ShowComErrorMessage(const ComError& error);
void ShowUnexpectedErrorMessage();

// The text for a failure nothing more is known of.
QString FormatUnexpectedError();
// The exception's message from the 8-bit code page; FormatUnexpectedError's text when it
// has none.
QString FormatExceptionText(const std::exception& e);

// Reports the exception being handled with the box its kind takes: the program's and the
// standard exceptions, COM errors, anything else. Only inside a catch block.
void ReportCurrentException();

// Runs body under the standard handler: a failure is reported and the caller goes on as if
// the body had ended. True when the body ran to its end.
bool RunUnderStandardHandler(const std::function<void()>& body);

// The error box: no owner, an error icon, one OK button, modal for the whole program and on
// top of every window.
std::unique_ptr<QMessageBox> CreateErrorBox(const QString& caption, const QString& text);

// Who shows the boxes. The default shows CreateErrorBox's box, handing it to the
// user-interface thread when called from another; tests put in their own to see what would
// have been shown. Returns the one replaced; an empty function restores the default.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);
