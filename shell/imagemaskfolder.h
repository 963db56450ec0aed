#pragma once

#include <QString>

// Where the mask dialog looks first: the folder of the last mask the user loaded, so that a
// run of masks from one folder needs no browsing. It outlives the run through the profile.
QString& TheImageMaskFolder();

// An absent value gives an empty folder.
void LoadImageMaskFolder();
void SaveImageMaskFolder();
