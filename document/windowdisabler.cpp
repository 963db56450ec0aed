/*
 * Reads the window's state before disabling it; read afterwards, it would look disabled from the
 * start.
 */
#include "document/windowdisabler.h"

CWindowDisabler::CWindowDisabler(QWidget* window)
    : m_window(window)
    , m_wasDisabled(!window || !window->isEnabled())
{
    if (window)
        window->setEnabled(false);
}

CWindowDisabler::~CWindowDisabler()
{
    if (m_window && !m_wasDisabled)
        m_window->setEnabled(true);
}
