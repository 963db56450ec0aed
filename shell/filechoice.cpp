/*
 * Runs a file dialog by way of PresentMessage, which is handed the dialog, a place for the chosen
 * paths and a callback that shows the dialog itself. ChooseTextFileToSave sets up a save dialog,
 * sends it down that path and keeps the first result.
 */
#include "shell/filechoice.h"

#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/fileopendialog.h"

#include <QFileDialog>

std::optional<QStringList> PresentFileChoice(QFileDialog& dialog)
{
    QStringList chosen;
    UserMessage choice;
    choice.caption = dialog.windowTitle();
    choice.fileDialog = &dialog;
    choice.chosenFiles = &chosen;
    // The callback holds references to locals of this function, so it must not be called after
    // PresentMessage returns.
    choice.ownDialog = [&] {
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // Cancel is passed on as nullopt, which keeps it distinct from an accepted but empty list.
        return AnswerFileChoice(choice, accepted ? std::optional(dialog.selectedFiles()) : std::nullopt);
    };
    if (PresentMessage(choice) != QMessageBox::Ok)
        return std::nullopt;
    return chosen;
}

QString ChooseTextFileToSave(QWidget* parent, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters(NameFiltersOf(LoadStringResource(IDS_TEXT_FILES) + QStringLiteral(" (*.txt)|*.txt|")
                                        + LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||")));
    const std::optional<QStringList> chosen = PresentFileChoice(dialog);
    return chosen && !chosen->isEmpty() ? chosen->front() : QString();
}
