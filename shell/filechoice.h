#pragma once

#include <QStringList>

#include <optional>

class QFileDialog;

// Puts the file dialog to the user (or to the message presenter in its place, see
// messagepresenter.h) as a choice of files with the dialog's title as caption: the chosen
// paths, or none when cancelled.
std::optional<QStringList> PresentFileChoice(QFileDialog& dialog);
