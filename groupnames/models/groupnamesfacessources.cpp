/*
 * Defines the virtual destructors of the two source interfaces out of line.
 */
#include "groupnames/models/groupnamesfacessources.h"

GroupNamesFacesImagesSource::~GroupNamesFacesImagesSource() = default;

GroupNamesFacesDescriptionSource::~GroupNamesFacesDescriptionSource() = default;
