/*
 * SetActive ignores a repeated state, so OnActivate never runs twice for it.
 */
#include "shell/controls/active.h"

void CActive::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    OnActivate(active);
}

void CActive::OnActivate(bool /*active*/) {}
