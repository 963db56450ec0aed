/*
 * Each row carries its table's id as item data, so a choice is read and restored by id and never
 * by name or position, and the editor's returned id feeds a refill of the box.
 */
#include "images/import/lutchoicebox.h"

#include "document/images/lutlist.h"
#include "render/luts/lutsdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QComboBox>

void FillLutChoiceBox(QComboBox& box, const LutList& luts, const QString& chosenId)
{
    box.setUpdatesEnabled(false);
    box.clear();
    box.addItem(LoadStringResource(IDS_NONE), QString());
    int chosen = 0;
    for (const LutEntry& entry : luts.GetEntries()) {
        box.addItem(entry.name, QString(entry.id));
        // Zero also means nothing found yet, so the first of several equal ids wins, and an empty
        // or unknown id leaves row 0 chosen.
        if (chosen == 0 && !chosenId.isEmpty() && QString(entry.id) == chosenId)
            chosen = box.count() - 1;
    }
    box.setCurrentIndex(chosen);
    box.setUpdatesEnabled(true);
}

QString ChosenLutId(const QComboBox& box)
{
    return box.currentData().toString();
}

void EditLutsOfChoiceBox(QComboBox& box, LutList& luts, bool outputMode, QWidget* parent)
{
    if (const std::optional<CObjectID> chosen = EditLuts(luts, outputMode, CObjectID(ChosenLutId(box)), parent))
        FillLutChoiceBox(box, luts, *chosen);
}
