// The design view's commands on the selected elements.
#include "design/designimageview.h"

void CDesignImageView::OnMouseDown()
{
}

void CDesignImageView::OnDoubleClick()
{
}

void CDesignImageView::OnRubberBandStart()
{
}

void CDesignImageView::OnRubberBandMove()
{
}

void CDesignImageView::OnAdjustFrame(VARIANT*, std::int16_t)
{
}

std::vector<ViewCommand> CDesignImageView::EditingCommandTable()
{
    return {};
}
