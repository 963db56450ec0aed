/*
 * Resolves message arguments to text and supplies the do-nothing defaults of CProgress, so
 * operations can report without a display.
 */
#include "shell/progress.h"

#include "resources/stringtable.h"

QString LoadTextOrId(const TextOrId& text)
{
    if (text.Id() > 0 && text.Id() < 65536)
        return LoadStringResource(text.Id());
    return text.Text();
}

CProgress::~CProgress() = default;

void CProgress::SetMessage(const TextOrId&) {}

void CProgress::SetPercent(int) {}

bool CProgress::IsCancelled()
{
    return false;
}
