#pragma once

// Makes the design engine's classes known to CoCreateInstance: blank pages
// (CLSID_DesignPage), the page store (CLSID_DesignPageStore), parse item collections
// (CLSID_ImageItemCollection) and placement lists (CLSID_PlacementList), the graphic elements with their vector drawings
// (RegisterGraphicElements), holes, labeled holders and page areas with their tone processes, fills,
// linear barcodes, QR codes and the effects of every element. Call it once at start-up, before the first
// design is made; calling it again does no harm.
void RegisterDesignEngine();
