#pragma once

#include "document/backendhost.h"

#include <QString>

// What the file commands need of the application around the document besides what the back
// ends need (the owner of their dialogs, the caption): the application's recent-file list.
class FileCommandHost : public BackEndHost {
public:
    ~FileCommandHost() override;

    // Puts the job first in the recent-file list.
    virtual void AddToRecentFileList(const QString& path) = 0;
    // Takes the job off the recent-file list, for a job that is gone.
    virtual void RemoveFromRecentFileList(const QString& path) = 0;
};
