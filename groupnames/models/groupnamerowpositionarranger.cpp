/*
 * Defines the virtual destructor of the arranger interface out of line.
 */
#include "groupnames/models/groupnamerowpositionarranger.h"

GroupNameRowPositionArranger::~GroupNameRowPositionArranger() = default;
