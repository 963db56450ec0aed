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
    // The entry belongs to an output list (export, bitmap printing); not stored.
    bool output = false;
    // The table object as it was stored; empty when the entry has none.
    QByteArray table;

    bool HasTable() const { return !table.isEmpty(); }

    // The table as the engine's look-up-table interface takes it (VT_ARRAY | VT_UI1, 256 by
    // 4), from a stored object of the engine's LUT class: its class id (16 bytes in memory
    // order) followed by its four curves of 256 bytes (common, red, green, blue). The output
    // is cleared first and stays VT_EMPTY for an entry without a table or with a table of
    // another form; std::bad_alloc when the array cannot be made.
    void GetTable(VARIANT* lut) const;
    // Hands the table to the image's look-up-table interface when the entry has one and the
    // image that interface; the engine's failure is returned, S_OK when nothing was to do.
    HRESULT ApplyTo(qyvImage::IImage* image) const;
};

// The class of the engine's LUT objects.
constexpr CLSID CLSID_LutObject = {0x12B65E10, 0x171C, 0x11D3, {0xBD, 0x0F, 0x00, 0x80, 0xC8, 0xE4, 0xAF, 0xC3}};

// The stored entry: its id (an object id record), its name, the byte '*', a u32 size and that
// many bytes of the table object (size 0: none). Another marker raises Archive::BadSchema, a
// short entry Archive::EndOfFile.
void ReadLutEntry(Archive& archive, LutEntry& entry);
void WriteLutEntry(Archive& archive, const LutEntry& entry);
