#pragma once

#include <QString>

class LutList;
class QComboBox;
class QWidget;

// The look-up-table lists of the settings dialogs: "[none]" first, then the list's tables by
// name in their order, each carrying its id.

// Fills the box and chooses the table of chosenId, "[none]" when the list has none of it.
void FillLutChoiceBox(QComboBox& box, const LutList& luts, const QString& chosenId);
// The id of the table chosen; empty for "[none]".
QString ChosenLutId(const QComboBox& box);
// The button beside the box: the table editor over luts, opened on the box's choice. After
// its OK the box lists the edited tables with the one the editor ended on chosen; after
// Cancel nothing changes. outputMode: the list is an output list (export, bitmap printing).
void EditLutsOfChoiceBox(QComboBox& box, LutList& luts, bool outputMode, QWidget* parent);
