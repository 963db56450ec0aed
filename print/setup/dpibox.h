#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// The editable resolution box of the output setups: the usual choices, and digits only typed.
QComboBox* NewDpiBox(QWidget* parent, int id, const QStringList& choices);

// Whether dpi is a resolution pages can be made at: a positive one. Otherwise the box is
// focused with a beep, so that the dialog stays open on it.
bool IsPositiveResolution(QComboBox& box, int dpi);
