/*
 * Stores one replaceable callback and calls it anew for each query, keeping no name, so the answer
 * can change between calls.
 */
#include "shell/imageeditor.h"

#include <utility>

namespace {

std::function<QString()>& Source()
{
    static std::function<QString()> source;
    return source;
}

} // namespace

void SetImageEditorProgramSource(std::function<QString()> source)
{
    Source() = std::move(source);
}

QString ImageEditorProgram()
{
    return Source() ? Source()() : QString();
}

bool HasImageEditor()
{
    return !ImageEditorProgram().isEmpty();
}
