#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// One message or question the program puts to the user: every box and report of the program,
// from the back ends' questions to the error boxes, and the choice of a job file, goes through
// PresentMessage, so that a test can answer them all in one place.
struct UserMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The button Enter presses; none leaves the box's own choice.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The window the box stands over; none for a box of its own.
    QWidget* parent = nullptr;
    // Modal for the whole program and on top of every window, as the error boxes are.
    bool onTop = false;
    // What a report adds for the reader to pass on; shown by the report's own dialog.
    QString details;
    // The report's own dialog in place of the message box, when it has one; its answer as a
    // button of the box.
    std::function<QMessageBox::StandardButton()> ownDialog;
    // For the choice of files: the file dialog, set up to be shown, and where an Ok answer puts
    // the chosen paths.
    QFileDialog* fileDialog = nullptr;
    QStringList* chosenFiles = nullptr;
};

// Shows the message and returns the button the user chose. The default shows a modal message
// box with the message's caption, icon and buttons (or its own dialog) on the user-interface
// thread, which a worker waits for; without a widget application the message is logged and
// the answer is NoButton.
QMessageBox::StandardButton PresentMessage(const UserMessage& message);

// The program's message box, as the back ends, their dialogs and the main frame put their notes
// and questions: the application's name as caption, the icon and buttons given, over the
// parent (none: a box of its own). The button chosen.
QMessageBox::StandardButton ShowMessage(const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, QWidget* parent = nullptr);

// How a choice of files is answered, by the dialog or by a presenter in its place: Ok with the
// paths put where the choice wants them, Cancel for none.
QMessageBox::StandardButton AnswerFileChoice(const UserMessage& choice, const std::optional<QStringList>& paths);

// The box the default shows for a message without a dialog of its own.
std::unique_ptr<QMessageBox> CreateMessageBox(const UserMessage& message);

// The test seam: who shows the messages in place of the default. Returns the one replaced; an
// empty function restores the default.
using MessagePresenter = std::function<QMessageBox::StandardButton(const UserMessage& message)>;
MessagePresenter SetMessagePresenter(MessagePresenter presenter);
