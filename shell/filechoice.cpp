#include "shell/filechoice.h"

#include "foundation/errors/messagepresenter.h"

#include <QFileDialog>

std::optional<QStringList> PresentFileChoice(QFileDialog& dialog)
{
    QStringList chosen;
    UserMessage choice;
    choice.caption = dialog.windowTitle();
    choice.fileDialog = &dialog;
    choice.chosenFiles = &chosen;
    choice.ownDialog = [&] {
        const bool accepted = dialog.exec() == QDialog::Accepted;
        return AnswerFileChoice(choice, accepted ? std::optional(dialog.selectedFiles()) : std::nullopt);
    };
    if (PresentMessage(choice) != QMessageBox::Ok)
        return std::nullopt;
    return chosen;
}
