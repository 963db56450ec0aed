// The document's own runtime helpers: heights from texts and the print-run announcement.

#include "document/thedocument.h"

#include "document/documentevents.h"
#include "document/documentruntime.h"
#include "document/thedocumentimpl.h"

#include <limits>

namespace {

// Character codes count from the space, as 16-bit numbers.
std::int64_t IndicatorPosition(char16_t c)
{
    return static_cast<std::uint16_t>(c - 32);
}

} // namespace

std::int32_t CTheDocument::HeightFromText(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() == 1) {
        const HeightSettings settings = m_impl->GetHeightSettings();
        if (settings.Code1 != 0 && settings.Code2 != 0 && !settings.Height1.isEmpty()
            && !settings.Height2.isEmpty()) {
            const std::int64_t h1 = ParseHeight(settings.Height1);
            const std::int64_t h2 = ParseHeight(settings.Height2);
            if (h1 == 0 || h2 == 0 || h1 == h2 || settings.Code1 == settings.Code2)
                return 0;
            const std::int64_t c = IndicatorPosition(text.at(0).unicode());
            const std::int64_t l1 = IndicatorPosition(settings.Code1);
            const std::int64_t l2 = IndicatorPosition(settings.Code2);
            // Wide, so that a far-off letter cannot overflow; a height beyond the int32 range
            // cannot be read.
            const std::int64_t height = h1 + (c - l1) * (h2 - h1) / (l2 - l1);
            if (height < std::numeric_limits<std::int32_t>::min() || height > std::numeric_limits<std::int32_t>::max())
                return 0;
            return static_cast<std::int32_t>(height);
        }
    }
    return ParseHeight(text);
}

void CTheDocument::FirePostPrint()
{
    PostPrintEvent event;
    Fire(event);
}
