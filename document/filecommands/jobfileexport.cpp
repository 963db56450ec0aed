/*
 * Forwards each export to one process-wide function that is registered at run time; a later
 * registration replaces the earlier one.
 */
#include "document/filecommands/jobfileexport.h"

#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <utility>

namespace {

JobFileExporter& RegisteredExporter()
{
    static JobFileExporter exporter;
    return exporter;
}

} // namespace

void SetJobFileExporter(JobFileExporter exporter)
{
    RegisteredExporter() = std::move(exporter);
}

bool ExportToJobFile(CTheDocument& document, const QString& path, bool includeImages, bool includeOrders,
                     bool includeOffer)
{
    const JobFileExporter& exporter = RegisteredExporter();
    // Tested first, since calling an empty std::function would throw std::bad_function_call
    // instead of an error that carries a message for the user.
    if (!exporter)
        throw CMyException(E_NOTIMPL, "Exporting a job to a job file is not available.");
    return exporter(document, path, includeImages, includeOrders, includeOffer);
}
