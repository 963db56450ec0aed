#pragma once

#include "shell/controls/ownercellctl.h"
#include "shell/controls/ownercellctlowner.h"

#include <utility>

template <typename R, typename... Params, typename... Args>
R COwnerCellCtl::Call(
    R (COwnerCellCtlOwner::*ownerOp)(COwnerCellCtl*, Params...), R (COwnerCellCtl::*ownOp)(Params...), Args&&... args)
{
    // The control was made with a cell owner, so the owner it holds is one.
    if (auto* owner = static_cast<COwnerCellCtlOwner*>(GetOwner()))
        return (owner->*ownerOp)(this, std::forward<Args>(args)...);
    return (this->*ownOp)(std::forward<Args>(args)...);
}
