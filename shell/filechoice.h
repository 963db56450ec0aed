#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

// Puts the file dialog to the user (or to the message presenter in its place, see
// messagepresenter.h) as a choice of files with the dialog's title as caption: the chosen
// paths, or none when cancelled.
std::optional<QStringList> PresentFileChoice(QFileDialog& dialog);

// The choice of a text file to write: a save dialog over the parent with the title, starting in
// the folder, offering text files ("*.txt", the extension a name without one gets) and all
// files. The path chosen; empty when cancelled.
QString ChooseTextFileToSave(QWidget* parent, const QString& title, const QString& folder);
