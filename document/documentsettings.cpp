/*
 * Keeps the settings and the preview sizes in function-local statics, created on first use and
 * shared by all callers.
 */
#include "document/documentsettings.h"

#include <map>

namespace {

std::map<std::int32_t, std::int32_t>& ImagePreviewSizes()
{
    static std::map<std::int32_t, std::int32_t> sizes;
    return sizes;
}

} // namespace

DocumentSettings& GetDocumentSettings()
{
    static DocumentSettings settings;
    return settings;
}

std::int32_t GetImagePreviewSize(std::int32_t key)
{
    const auto& sizes = ImagePreviewSizes();
    // Looked up with find, because operator[] would add a zero entry for an unknown key.
    const auto it = sizes.find(key);
    return it == sizes.end() ? 0 : it->second;
}

void SetImagePreviewSize(std::int32_t key, std::int32_t size)
{
    ImagePreviewSizes()[key] = size;
}
