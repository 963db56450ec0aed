#pragma once

#include "com/unknown.h"

#include <cstdint>

class IStream;

// The vector drawings of graphics: Windows metafiles (WMF, placeable or not) and enhanced
// metafiles (EMF), kept as the bytes they were loaded from. This program does not draw
// them itself; it keeps the bytes whole, so a drawing saved again gives exactly the bytes it
// came from, and digests of saved drawings identify them. Objects are made by class id
// (CLSID_VectorDrawing, see RegisterGraphicElements) and answer both interfaces.

class IVectorDrawing : public IUnknown {
public:
    // Reads a metafile. E_CANNOT_FIND_IMAGE_FILE for a file that does not exist,
    // E_CANNOT_OPEN_IMAGE_FILE for one that cannot be read or is no metafile; on failure the
    // drawing keeps what it had.
    virtual HRESULT LoadFromFile(const char16_t* path) = 0;

protected:
    ~IVectorDrawing() override = default;
};

class IVectorPersist : public IUnknown {
public:
    // Writes the drawing's bytes at the stream's seek pointer; a failing write is returned
    // as it is, a short one as STG_E_MEDIUMFULL. flags must be 0.
    virtual HRESULT SaveToStream(IStream* stream, std::int32_t flags) = 0;
    // Takes the bytes from the stream's seek pointer to its end as the drawing, whatever
    // they hold, so that stored drawings come back whole. flags must be 0.
    virtual HRESULT LoadFromStream(IStream* stream, std::int32_t flags) = 0;

protected:
    ~IVectorPersist() override = default;
};

constexpr CLSID CLSID_VectorDrawing = {0xA572BAD6, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IVectorDrawing = {0xA572BAD7, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IVectorPersist = {0x916CFD03, 0x2A0A, 0x11D3, {0xBD, 0x11, 0x00, 0x60, 0x8C, 0x84, 0xC0, 0x60}};

// Makes a new, empty drawing answering riid (the class factory of CLSID_VectorDrawing).
HRESULT CreateVectorDrawing(REFIID riid, void** ppv);
