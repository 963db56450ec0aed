#pragma once

#include "shell/controls/ownercellctl.h"
#include "shell/controls/ownercellctlowner.h"

#include <utility>

template <typename R, typename... Params, typename... Args>
R COwnerCellCtl::Call(
    R (COwnerCellCtlOwner::*ownerOp)(COwnerCellCtl*, Params...), R (COwnerCellCtl::*ownOp)(Params...), Args&&... args)
{
    if (m_cellOwner)
        return (m_cellOwner->*ownerOp)(this, std::forward<Args>(args)...);
    return (this->*ownOp)(std::forward<Args>(args)...);
}
