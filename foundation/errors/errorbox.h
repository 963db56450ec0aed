#pragma once

#include "foundation/errors/messagepresenter.h"

#include <QString>

#include <exception>
#include <functional>

class ComError;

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
// top of every window. Shown through PresentMessage.
UserMessage ErrorBoxMessage(const QString& caption, const QString& text);
