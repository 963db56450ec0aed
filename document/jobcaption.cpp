#include "document/jobcaption.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

QString JobCaption(const QString& jobFileName)
{
    const QString title = LoadStringResource(IDR_MAINFRAME);
    return jobFileName.isEmpty() ? title : title + QStringLiteral(" - ") + jobFileName;
}
