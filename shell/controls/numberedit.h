#pragma once

class QLineEdit;
class QWidget;

// A new edit box of the dialog that takes digits only, under parent with the dialog item id.
QLineEdit* NewNumberEdit(QWidget* parent, int id);
