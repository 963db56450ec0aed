#include "foundation/files/browseforfolder.h"

#include <QFileDialog>

QString BrowseForFolder(QWidget* parent, const QString& startFolder, const QString& title)
{
    QString folder;
    return BrowseForFolderEx(parent, folder, startFolder, title) ? folder : startFolder;
}

bool BrowseForFolderEx(QWidget* parent, QString& output, const QString& startFolder, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return false;
    output = folder;
    return true;
}
