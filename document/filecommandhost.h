#pragma once

#include <QString>

class QWidget;

// What the file commands need of the application around the document: the main window that
// owns their dialogs and message boxes and whose caption names the job, and the application's
// recent-file list.
class FileCommandHost {
public:
    virtual ~FileCommandHost();

    // The owner of the commands' dialogs and boxes; may be none.
    virtual QWidget* GetMainWindow() = 0;
    // Shows the base title, then " - " and the job's file name when there is one.
    virtual void SetCaptionSuffix(const QString& jobFileName) = 0;
    // Puts the job first in the recent-file list.
    virtual void AddToRecentFileList(const QString& path) = 0;
    // Takes the job off the recent-file list, for a job that is gone.
    virtual void RemoveFromRecentFileList(const QString& path) = 0;
};
