#pragma once

#include "oleauto/varianttypes.h"

#include <QString>

#include <array>
#include <cstdint>

class Archive;

// Which program build, on which computer and for which user, wrote a job file: the job file
// keeps one record for the build that created it and one for the build that last saved it.
//
// Stored form, in the record encoding: u16 schema word 0x0100, the application name and
// the build text as strings, the reserved value (4 bytes), the user name and the computer
// name as strings, the written-at date (8 bytes, an OLE date) and the build digest
// (16 bytes).
class CJobVersionInfo {
public:
    using Digest = std::array<std::uint8_t, 16>;

    // An empty record (see Clear).
    CJobVersionInfo();

    // Empties every text, zeroes the reserved value, the date and the digest; the record is
    // then empty.
    void Clear();
    // Makes the record describe the running program: its application name, its build text
    // (the build computer, user and date joined by "," for a private build, the product
    // version otherwise; unchanged when the program's version block cannot be read), this
    // build's digest, the computer and user running it, and the local time now to the
    // second (0.0 when the time cannot be told).
    void Fill();

    void Write(Archive& archive) const;
    // Reads the stored form; a schema version other than 1 raises Archive::BadSchema before
    // anything else is read, a record that ends before the digest Archive::EndOfFile. The
    // record is changed only by a read that succeeds. A digest cut short is zero-filled.
    void Read(Archive& archive);

    const QString& GetApplicationName() const { return m_applicationName; }
    const QString& GetBuildText() const { return m_buildText; }
    // A value without a meaning of its own, kept as read.
    std::uint32_t GetReserved() const { return m_reserved; }
    const QString& GetUserName() const { return m_userName; }
    const QString& GetComputerName() const { return m_computerName; }
    // The local date and time the record was filled; 0.0 when unknown.
    DATE GetWrittenAt() const { return m_writtenAt; }
    // 16 bytes that identify the build, kept as read.
    const Digest& GetBuildDigest() const { return m_buildDigest; }
    // True after Clear, false after Fill or Read.
    bool IsEmpty() const { return m_empty; }

private:
    QString m_applicationName;
    QString m_buildText;
    std::uint32_t m_reserved = 0;
    QString m_userName;
    QString m_computerName;
    DATE m_writtenAt = 0.0;
    Digest m_buildDigest{};
    bool m_empty = true;
};
