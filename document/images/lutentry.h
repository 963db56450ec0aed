#pragma once

#include "foundation/archive/objectid.h"
#include "imaging/interfaces.h"

#include <QByteArray>
#include <QString>

class Archive;

// One named look-up table of an image's colour settings. The table object itself belongs to
// the imaging engine: an entry keeps the object's stored bytes as it read them and writes
// them back unchanged, so that no table is lost on the way through, and reads the curves
// from them when the table is applied.
struct LutEntry {
    CObjectID id;
    QString name;
    // Marks an entry of an output list (export, bitmap printing); the flag is never saved.
    bool output = false;
    // The table object as it was stored; empty when the entry has none.
    QByteArray table;

    bool HasTable() const { return !table.isEmpty(); }

    // Fills lut in the shape the engine's look-up-table interface wants, a VT_ARRAY | VT_UI1
    // of 256 × 4. The stored object has to be one of the engine's LUT class: 16 bytes of class
    // id in memory order, then four 256-byte curves (common, red, green, blue). lut is cleared
    // first and left VT_EMPTY when there is no table or the table has another layout; throws
    // std::bad_alloc if the array cannot be allocated.
    void GetTable(VARIANT* lut) const;
    // Runs the table through the image's LUT interface if the entry has a table and the image
    // offers that interface; S_OK when there was nothing to apply, otherwise the engine's
    // result.
    HRESULT ApplyTo(qyvImage::IImage* image) const;
};

// The class of the engine's LUT objects.
constexpr CLSID CLSID_LutObject = {0x12B65E10, 0x171C, 0x11D3, {0xBD, 0x0F, 0x00, 0x80, 0xC8, 0xE4, 0xAF, 0xC3}};

// The stored entry: its id (an object id record), its name, the byte '*', a u32 size and that
// many bytes of the table object (size 0: none). Another marker raises Archive::BadSchema, a
// short entry Archive::EndOfFile.
void ReadLutEntry(Archive& archive, LutEntry& entry);
void WriteLutEntry(Archive& archive, const LutEntry& entry);
