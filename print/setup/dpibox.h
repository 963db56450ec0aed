#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// The editable resolution box of the output setups: the usual choices, and digits only typed.
QComboBox* NewDpiBox(QWidget* parent, int id, const QStringList& choices);
