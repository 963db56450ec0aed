#pragma once

#include "foundation/archive/objectid.h"
#include "imaging/interfaces.h"
#include "imaging/lutobject.h"

#include <QByteArray>
#include <QString>

class Archive;

// One named look-up table of an image's colour settings or of a settings owner's list. The
// table object itself belongs to the imaging engine: an entry keeps the object's stored bytes
// as it read them and writes them back unchanged, so that no table of another class is lost on
// the way through, and makes the object from them when it is asked for. Being plain values,
// entries can be copied out of a list on any thread.
struct LutEntry {
    CObjectID id;
    QString name;
    // Marks an entry of an output list (export, bitmap printing); the flag is never saved.
    bool output = false;
    // The table object as it was stored; empty when the entry has none.
    QByteArray table;

    bool operator==(const LutEntry&) const = default;

    bool HasTable() const { return !table.isEmpty(); }
    void SetInput() { output = false; }
    void SetOutput() { output = true; }
    // The engine's object made from the stored bytes, in output mode for an output entry and
    // input mode otherwise; none without a table or when the table is of another class.
    std::optional<qyvImage::LutObject> GetTableObject() const;
    // Stores the object in place of the entry's table.
    void SetTableObject(const qyvImage::LutObject& object) { table = object.Save(); }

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

// The stored entry: its id (an object id record), its name, the byte '*', a u32 size and that
// many bytes of the table object (size 0: none). Another marker raises Archive::BadSchema, a
// short entry Archive::EndOfFile.
void ReadLutEntry(Archive& archive, LutEntry& entry);
void WriteLutEntry(Archive& archive, const LutEntry& entry);
