#include "render/formattedtextbinding.h"

#include <stdexcept>

void BindFormattedText(IFormattedText*, CInfoSource*)
{
    throw std::logic_error("binding formatted text is not built yet");
}
