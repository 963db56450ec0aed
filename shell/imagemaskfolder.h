#pragma once

#include <QString>

// The folder the mask dialog's "&Load" starts in, one for the program, kept in the profile
// section "Paths" as "Image Masks": loaded at start-up and saved at exit with the other
// settings, and moved to the folder of each mask loaded.
QString& TheImageMaskFolder();

// An absent value gives an empty folder.
void LoadImageMaskFolder();
void SaveImageMaskFolder();
