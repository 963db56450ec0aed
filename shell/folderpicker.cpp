/*
 * Runs a folder-only file dialog modally and returns the chosen path, falling back to the start
 * folder on cancel or when the selection comes back empty.
 */
#include "shell/folderpicker.h"

#include "shell/modalrunner.h"

#include <QFileDialog>

QString PickFolder(QWidget* parent, const QString& startFolder)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    if (RunModal(dialog) != QDialog::Accepted)
        return startFolder;
    const QString chosen = dialog.selectedFiles().value(0);
    return chosen.isEmpty() ? startFolder : chosen;
}
