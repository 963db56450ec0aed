#pragma once

// Makes the imaging engine's classes known to CoCreateInstance (com/classregistry.h): after
// this, CLSID_Image (imaging/interfaces.h) makes a new, empty image object and
// CLSID_TextItem (imaging/textinterfaces.h) a new text item, CLSID_ImageFileReader
// (imaging/fileinterfaces.h) a new file reader; the keying server
// (chromakey/server.h) is registered with them. Call it once at
// start-up, before the first image is made; calling it again does no harm.
namespace qyvImage {

void RegisterImagingEngine();

} // namespace qyvImage
