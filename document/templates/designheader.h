#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

class IStorage;

// The "@Header" stream of a template file: what it is, its id and save count, and the texts
// the catalogue lists. The version's minor byte says which optional texts follow; a text
// the version does not hold reads as empty.
struct DesignHeader {
    // Version 0 of the template is split into a horizontal and a vertical page.
    static constexpr std::uint32_t kFlagSplit = 0x01;
    // Written by other tools for templates that must never be opened.
    static constexpr std::uint32_t kFlagNeverOpen = 0x02;
    // A component, not normally shown in lists.
    static constexpr std::uint32_t kFlagComponent = 0x10;

    std::uint16_t version = 0;
    // -1 when the storage is no template.
    std::int32_t kind = -1;
    std::uint32_t flags = 0;
    QUuid templateId;
    std::uint32_t saveCount = 0;
    QString description;
    QString key;
    QString priceCode;
    QString sizeCode;
    QString itemTags;
    QString defaultItem;

    bool operator==(const DesignHeader&) const = default;
};

// The smallest version that holds every non-empty optional text.
std::uint16_t DesignHeaderVersionFor(const DesignHeader& header);

// A storage that is no template (no magic, a short stream, a version of another major)
// raises CMyException E_FILE_INVALID when strict, else gives a header of kind -1; a missing
// "@Header" or a failing stream always raises.
DesignHeader ReadDesignHeader(IStorage* storage, bool strict);
// Writes from the stream's start, in the version DesignHeaderVersionFor gives.
void WriteDesignHeader(IStorage* storage, const DesignHeader& header);
