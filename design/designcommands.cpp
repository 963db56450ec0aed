/*
 * Finds the prompt text of a designer command by searching a constant table for its id.
 */
#include "design/designcommands.h"

#include <utility>

namespace {

// Each text holds two parts in one string, parted by a line break, and a new entry needs both. The
// order of the entries does not matter as long as each id occurs once; of two entries with the
// same id only the first would be found.
constexpr std::pair<unsigned int, const char*> kPrompts[] = {
    {ID_DESIGN_TOOL_PAGE_AREA, "Add an area for another page\nAdd Page"},
    {ID_DESIGN_MAKE_ORIENTATION, "Set different versions depending on the orientation of the source image\nDifferent Orientation Versions"},
    {ID_DESIGN_KEEP_ORIENTATION, "Discard the different versions depending on the orientation of the source image\nSame Orientation Version"},
    {ID_DESIGN_SHOW_HORIZONTAL, "Open the version used for horizontal source images\nHorizontal Version"},
    {ID_DESIGN_SHOW_VERTICAL, "Open the version used for vertical source images\nVertical Version"},
    {ID_DESIGN_PROPERTIES, "Edit file properties\nFile Properties"},
    {ID_DESIGN_OPEN_PRINTABLE, "Open the normal version used for printing\nPrintable Version"},
    {ID_DESIGN_MAKE_PREVIEW, "Make a version for displaying in print queue\nMake Preview Version"},
    {ID_DESIGN_DISCARD_PREVIEW, "Discard version displayed in print queue\nDiscard Preview Version"},
    {ID_DESIGN_OPEN_PREVIEW, "Open the version displayed in print queue\nPrintable Version"},
    {ID_DESIGN_MAKE_CUSTOMER, "Make a version for displaying to customers\nMake Customer Version"},
    {ID_DESIGN_DISCARD_CUSTOMER, "Discard version displayed to customers\nDiscard Customer Version"},
    {ID_DESIGN_OPEN_CUSTOMER, "Open the version displayed to customers\nCustomer Version"},
    {ID_DESIGN_MAKE_CUSTOMIZE, "Make a version for displaying to customers when customizing\nMake Customize Version"},
    {ID_DESIGN_DISCARD_CUSTOMIZE, "Discard version displayed to customers when customizing\nDiscard Customize Version"},
    {ID_DESIGN_OPEN_CUSTOMIZE, "Open the version displayed to customers when customizing\nCustomize Version"},
};

} // namespace

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* DesignCommandPrompt(unsigned int id)
{
    for (const auto& [command, prompt] : kPrompts) {
        if (command == id)
            return prompt;
    }
    // Reached for ids without an entry, such as ID_DESIGN_OPTIONS or ID_DESIGN_FILE_NEW, so
    // callers have to test for null before splitting the text.
    return nullptr;
}
