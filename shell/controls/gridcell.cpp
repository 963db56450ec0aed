/*
 * Moves fields between a cell and an ItemInfo record, steered by the record's mask. Apply writes
 * the named fields into the cell and CopyTo reads them out again; both test the same bits, so a
 * field added to one needs its branch in the other. A field whose bit is clear keeps what the
 * target held before, and neither method changes the mask.
 */
#include "shell/controls/gridcell.h"

void CGridCell::Apply(const GridTypes::ItemInfo& item)
{
    using Mask = GridTypes::ItemMask;
    // Text and noText travel under one bit, because a new text alone would leave the flag
    // describing the old one.
    if (item.mask & Mask::Text) {
        text = item.text;
        noText = item.noText;
    }
    if (item.mask & Mask::Value)
        value = item.value;
    if (item.mask & Mask::Kind) {
        kind = item.kind;
        kindParam = item.kindParam;
    }
    if (item.mask & Mask::Image)
        image = item.image;
    if (item.mask & Mask::State)
        state = item.state;
    if (item.mask & Mask::BkColour)
        bkColour = item.bkColour;
    if (item.mask & Mask::FgColour)
        fgColour = item.fgColour;
    if (item.mask & Mask::Format)
        format = item.format;
    if (item.mask & Mask::Font)
        font = item.font;
    if (item.mask & Mask::Ellipsis)
        ellipsis = item.ellipsis;
    if (item.mask & Mask::Param)
        param = item.param;
    if (item.mask & Mask::Extra)
        extra = item.extra;
}

void CGridCell::CopyTo(GridTypes::ItemInfo& item) const
{
    using Mask = GridTypes::ItemMask;
    if (item.mask & Mask::Text) {
        item.text = text;
        item.noText = noText;
    }
    if (item.mask & Mask::Value)
        item.value = value;
    // One bit covers both fields, so asking for a Real cell's kind also yields its number of
    // decimals.
    if (item.mask & Mask::Kind) {
        item.kind = kind;
        item.kindParam = kindParam;
    }
    if (item.mask & Mask::Image)
        item.image = image;
    if (item.mask & Mask::State)
        item.state = state;
    if (item.mask & Mask::BkColour)
        item.bkColour = bkColour;
    if (item.mask & Mask::FgColour)
        item.fgColour = fgColour;
    if (item.mask & Mask::Format)
        item.format = format;
    if (item.mask & Mask::Font)
        item.font = font;
    if (item.mask & Mask::Ellipsis)
        item.ellipsis = ellipsis;
    if (item.mask & Mask::Param)
        item.param = param;
    if (item.mask & Mask::Extra)
        item.extra = extra;
}
