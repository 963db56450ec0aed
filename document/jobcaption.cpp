#include "document/jobcaption.h"

#include "document/thedocument.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QWidget>

QString JobCaption(const QString& jobFileName)
{
    const QString title = LoadStringResource(IDR_MAINFRAME);
    return jobFileName.isEmpty() ? title : title + QStringLiteral(" - ") + jobFileName;
}

void ShowJobCaption(QWidget& frame, CTheDocument* document)
{
    if (QWidget* top = frame.window(); top != &frame)
        top->setWindowTitle(JobCaption(document && document->IsOpen() ? document->GetJobFileName() : QString()));
}
