#include "shell/imageeditor.h"

namespace {

QString& Program()
{
    static QString program;
    return program;
}

} // namespace

void SetImageEditorProgram(const QString& program)
{
    Program() = program;
}

QString ImageEditorProgram()
{
    return Program();
}

bool HasImageEditor()
{
    return !Program().isEmpty();
}
