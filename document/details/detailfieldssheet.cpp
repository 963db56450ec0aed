/*
 * Holds one sheet function for the whole program and runs it on request.
 */
#include "document/details/detailfieldssheet.h"

#include "document/details/documentdetailslog.h"

#include <utility>

namespace {

DetailFieldsSheet& InstalledSheet()
{
    // Built on the first call, so a sheet can be installed even while other static objects are
    // being set up.
    static DetailFieldsSheet sheet;
    return sheet;
}

} // namespace

DetailFieldsSheet SetDetailFieldsSheet(DetailFieldsSheet sheet)
{
    // Handing back the old sheet lets a caller restore it later.
    return std::exchange(InstalledSheet(), std::move(sheet));
}

bool RunDetailFieldsSheet(QWidget* parent, DetailFieldSet& set)
{
    const DetailFieldsSheet& sheet = InstalledSheet();
    if (!sheet) {
        qCWarning(lcDocumentDetails) << "No detail fields sheet is installed; the field set stays as it is";
        return false;
    }
    return sheet(parent, set);
}
