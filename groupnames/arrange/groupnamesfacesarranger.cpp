#include "groupnames/arrange/groupnamesfacesarranger.h"

#include "groupnames/arrange/groupnamesfacesarrangerimpl.h"

std::unique_ptr<GroupNamesFacesArranger> GroupNamesFacesArranger::create()
{
    return std::make_unique<GroupNamesFacesArrangerImpl>();
}

GroupNamesFacesArranger::~GroupNamesFacesArranger() = default;
