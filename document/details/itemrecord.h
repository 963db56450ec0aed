#pragma once

#include "document/details/details.h"
#include "document/details/detailsvalues.h"
#include "foundation/records/createdstamp.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <string>

class Archive;

// One subject of a job file. Copies share the detail handles and copy the rest.
struct CItemRecord {
    CObjectID SubjectID;
    CreatedStamp Created;
    // The global id, kept once derived from the id (GetObjectGid); not stored.
    std::string SubjectGID;
    // A per-subject flag the back end sets through CItemsList::SetNumber.
    bool Flag = false;
    QString SubjectKey;
    QString Label;
    DetailValues Details;
    // Further fields with their own definitions.
    CDetails Extras;
    bool RetouchPending = false;

    // Stored form: u16 schema word (high byte the version 1 to 4, bit 0 the retouch flag),
    // the id, the label, the details record, the extras record; from version 2 the key and
    // a u32 flag word (bit 0); from version 3 a reserved string (written empty, ignored);
    // in version 4 a u8 "has stamp" and, when it is not 0, the creation time (ISO 8601) and
    // the creator. The writer takes version 4 for a record with a stamp, else version 2 when
    // there is a key or the flag is on, else version 1. A record read without a stamp gets
    // one with a null time and no creator, so it is written back as version 4.
    static void Read(Archive& archive, CItemRecord& record);
    static void Write(Archive& archive, const CItemRecord& record);
};

// A subject's 22-character global id, how two jobs (a merge, an export) tell that they hold
// the same subject. An id already 22 characters long serves as it is; any other id is
// hashed (MD5 of its 8-bit text, written with EncodeDigest) to the same length, so that the
// same id always gives the same global id. An empty id has none.
std::string MakeObjectGid(const CObjectID& id);
// The record's global id, derived and kept in the record on first use.
const std::string& GetObjectGid(CItemRecord& record);
