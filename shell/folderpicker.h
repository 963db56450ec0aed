#pragma once

#include <QString>

class QWidget;

// Asks for an existing folder, opening where the list's editor stands, through the modal seam
// (tests answer for the user). Cancelling gives back the folder it opened at.
QString PickFolder(QWidget* parent, const QString& startFolder);
