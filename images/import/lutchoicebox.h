#pragma once

#include <QString>

class LutList;
class QComboBox;

// The look-up-table lists of the settings dialogs: "[none]" first, then the list's tables by
// name in their order, each carrying its id.

// Fills the box and chooses the table of chosenId, "[none]" when the list has none of it.
void FillLutChoiceBox(QComboBox& box, const LutList& luts, const QString& chosenId);
// The id of the table chosen; empty for "[none]".
QString ChosenLutId(const QComboBox& box);
