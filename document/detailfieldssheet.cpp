/*
 * Holds the installed sheet as a bare pointer, so whoever installs it must uninstall it before
 * destroying it.
 */
#include "document/detailfieldssheet.h"

#include <utility>

namespace {

DetailFieldsSheet* g_sheet = nullptr;

} // namespace

DetailFieldsSheet::~DetailFieldsSheet() = default;

DetailFieldsSheet* GetDetailFieldsSheet()
{
    return g_sheet;
}

DetailFieldsSheet* SetDetailFieldsSheet(DetailFieldsSheet* sheet)
{
    return std::exchange(g_sheet, sheet);
}
