/*
 * Stands in for the user of the guides dialog: a shared helper makes the edits through the
 * dialog's own controls, then each answer ends it its own way.
 */
#include "aspectratiosuser.h"

#include "document/images/aspectratiosdlg.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

CAspectRatiosDlg& AddGuideSolid(QDialog& dialog)
{
    // A reference cast throws std::bad_cast for another kind of dialog, so no step runs on it.
    auto& guides = dynamic_cast<CAspectRatiosDlg&>(dialog);
    guides.NewButton()->click();
    guides.SolidButton()->setChecked(true);
    return guides;
}

} // namespace

std::vector<QString> Descriptions(const AspectRatioSet& set)
{
    std::vector<QString> descriptions;
    for (const AspectRatio& preset : set.Presets)
        descriptions.push_back(preset.Description);
    return descriptions;
}

int AddGuideInSolidLines(QDialog& dialog)
{
    AddGuideSolid(dialog).OkButton()->click();
    return dialog.result();
}

int ChangeAndCancel(QDialog& dialog)
{
    AddGuideSolid(dialog).reject();
    return dialog.result();
}
