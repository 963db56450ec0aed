/*
 * Passes each export request on to the document it names, through a lambda that captures nothing
 * and so holds no document alive.
 */
#include "document/merge/jobfileexportregistration.h"

#include "document/filecommands/jobfileexport.h"
#include "document/thedocument.h"

void RegisterJobFileExport()
{
    SetJobFileExporter([](CTheDocument& document, const QString& path, bool includeImages, bool includeOrders,
                          bool includeOffer) {
        return document.ExportToJobFile(path, includeImages, includeOrders, includeOffer);
    });
}
