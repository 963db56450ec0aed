#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace printing {

// Shows a dialog modally and gives its result; the caller's way of showing dialogs, so that
// tests can answer for the user.
using DialogRunner = std::function<int(QDialog&)>;

// The settings of a queue as a stored block. They start from current, or from the queue's
// defaults where there is none or current is refused (damaged, or of another form: a log line
// tells); with prompt the user changes them in the print dialog, showing the queue's options,
// made the queue's properties dialog: its title names the queue, OK and Cancel close it.
// None for an unknown queue or a cancelled dialog.
std::optional<QByteArray> DocumentProperties(QWidget* parent, const QString& printerName,
                                             const std::optional<QByteArray>& current, bool prompt,
                                             const DialogRunner& runDialog);

} // namespace printing
