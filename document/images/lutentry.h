#pragma once

#include "foundation/archive/objectid.h"

#include <QByteArray>
#include <QString>

class Archive;

// One named look-up table of an image's colour settings. The table object itself belongs to
// the imaging engine, which this program does not drive yet: an entry keeps the object's
// stored bytes as it read them and writes them back unchanged, so that no table is lost on
// the way through.
struct LutEntry {
    CObjectID id;
    QString name;
    // The entry belongs to an output list (export, bitmap printing); not stored.
    bool output = false;
    // The table object as it was stored; empty when the entry has none.
    QByteArray table;

    bool HasTable() const { return !table.isEmpty(); }
};

// The stored entry: its id (an object id record), its name, the byte '*', a u32 size and that
// many bytes of the table object (size 0: none). Another marker raises Archive::BadSchema, a
// short entry Archive::EndOfFile.
void ReadLutEntry(Archive& archive, LutEntry& entry);
void WriteLutEntry(Archive& archive, const LutEntry& entry);
