#pragma once

#include <QString>

class QWidget;

// What a back end needs of the windows around the document: the window that owns its dialogs
// and message boxes, and the caption that names the open job. The main frame implements it
// and installs it on the document at start-up, so that the back ends never look for windows
// of their own.
class BackEndHost {
public:
    virtual ~BackEndHost();

    // The owner of the dialogs and boxes; may be none.
    virtual QWidget* GetMainWindow() = 0;
    // Shows the job caption (JobCaption) for the job's file name, none for no job.
    virtual void SetCaptionSuffix(const QString& jobFileName) = 0;
};
