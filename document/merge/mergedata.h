#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/archive/objectidmap.h"
#include "foundation/text/nocaseorder.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

// The record of one transfer between jobs: how it runs, and the correspondence of the
// source's ids with the target's, filled as the transfer goes. Lives for one transfer.
struct CMergeData {
    // Old id -> new id. Hashed: a merge looks up each of thousands of objects, and nothing
    // walks these maps in order.
    using IdMap = std::unordered_map<CObjectID, QString, CObjectIDHash, CObjectIDEquivalent>;
    // Old field id -> field name, walked in id order to map each object's values.
    using FieldMap = std::map<CObjectID, QString>;
    // Source object id -> the text it is matched by.
    using TextsById = std::map<CObjectID, QString>;
    // Matching text, compared without case -> target object id.
    using IdsByText = std::map<QString, CObjectID, NoCaseTextLess>;
    using IdSet = std::set<CObjectID>;

    // Mode 0 fills a new job, 1 merges into an existing one.
    CMergeData(std::int32_t mode, std::uint8_t keyOption, std::int32_t matchImageKeys, std::int32_t flags);

    // The kind with the new id of the object of that kind; an old id not held yet is entered
    // with an empty new id. Kinds 1 folder, 2 subject, 4 family, 5, 6 image, 7 and 9; any
    // other throws std::invalid_argument.
    std::pair<std::uint32_t, CObjectID> Lookup(std::uint32_t kind, const CObjectID& oldId);
    // The new id the map (an IdMap or ImageMap) holds for the old one; empty, entering
    // nothing, when it holds none.
    template <typename Map>
    static CObjectID Mapped(const Map& map, const CObjectID& oldId)
    {
        const auto found = map.find(oldId);
        return found == map.end() ? CObjectID() : CObjectID(found->second);
    }

    // A merge into a job that has content of its own first tries to find each incoming
    // object there; filling a fresh job has nothing to find, so everything is made anew.
    bool MatchesExisting() const { return FindExisting; }
    // Objects the transfer makes get no key from the source (the target makes its own).
    bool MakesNewKeys() const { return KeyOption == 1; }

    std::int32_t Mode;
    // Set for a merge into an existing job (mode 1).
    bool FindExisting;
    std::uint8_t KeyOption;
    std::int32_t MatchImageKeys;
    // Bit 0 images, image views and matches; bit 1 orders; bit 2 the export's offer choice,
    // which no step reads (the offer goes by the transfer's own copy-offer choice).
    std::int32_t Flags;

    FieldMap JobFieldMap;
    FieldMap FolderFieldMap;
    FieldMap SubjectFieldMap;
    FieldMap FamilyFieldMap;

    IdMap FolderMap;
    IdMap SubjectMap;
    IdMap FamilyMap;
    // Flat: the merge enters every image of the source and looks each up again for its links.
    ObjectIdMap<QString> ImageMap;
    IdMap Kind5Map;
    IdMap Kind7Map;
    IdMap Kind9Map;

    // Folders: each source folder's matching text, the target's folders by theirs (a later
    // folder of the same text replaces an earlier one), and the folders the merge made.
    TextsById FolderTexts;
    IdsByText FoldersByText;
    IdSet CreatedFolders;

    // Family sets: source set id -> its name, the target's sets by name (the later of two
    // equal names wins), and source set id -> target set id.
    TextsById SetNames;
    IdsByText SetsByName;
    IdMap SetMap;

    // Families, per set: source set id -> (source family -> its matching text), and target
    // set id -> (matching text -> target family); the families the merge made.
    std::map<CObjectID, TextsById> FamilyTexts;
    std::map<CObjectID, IdsByText> FamiliesByText;
    IdSet CreatedFamilies;

    // Source group page -> target group page.
    IdMap GroupMap;

    // Images: the source's view codes, without case, -> the target's view (the first code
    // of equal letters wins), and the source's backgrounds and masks -> the target's, each
    // added once however many images use it.
    std::map<QString, CObjectID, NoCaseTextLess> ImageViewMap;
    IdMap BackgroundMap;
    IdMap MaskMap;
    // Orders: source pre-order id -> target pre-order id. No step fills it, so an order's
    // items arrive without their pre-orders. The orders step shares BackgroundMap with the
    // images, entering the empty id for a background that could not be copied.
    IdMap PreOrderIdMap;
};
