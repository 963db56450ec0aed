/*
 * Holds one replaceable runner, with exec as the fallback; each scope restores the runner it
 * displaced, so nested scopes must end in reverse order.
 */
#include "shell/modalrunner.h"

#include <QDialog>

namespace {

std::function<int(QDialog&)>& Runner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

} // namespace

int RunModal(QDialog& dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.exec();
}

ScopedModalRunner::ScopedModalRunner(std::function<int(QDialog&)> answer)
    : m_previous(std::move(Runner()))
{
    Runner() = std::move(answer);
}

ScopedModalRunner::~ScopedModalRunner()
{
    Runner() = std::move(m_previous);
}
