#include "document/sqlbackend/sqljobrows.h"

#include "document/sqlbackend/sqlrecordcolumns.h"

namespace {

const std::vector<QString>& TextsOf(const JobRowTexts& read, const CObjectID& object)
{
    static const std::vector<QString> none;
    const auto found = read.find(object);
    return found == read.end() ? none : found->second;
}

} // namespace

JobRowTexts ReadJobRowTexts(sql::Result& rows)
{
    JobRowTexts read;
    while (rows.Next())
        read[CObjectID(SqlColumn(rows, 0).ToQString())].push_back(SqlColumn(rows, 1).ToQString());
    return read;
}

void EnterUnloaded(IdRelationIndex& index, const std::vector<CObjectID>& objects, const JobRowTexts& read)
{
    for (const CObjectID& object : objects) {
        if (index.IsLoaded(object))
            continue;
        index.MarkLoaded(object);
        for (const QString& id : TextsOf(read, object))
            index.Add(object, CObjectID(id));
    }
}

void EnterUnloaded(TagSetIndex& index, const std::vector<CObjectID>& objects, const JobRowTexts& read)
{
    for (const CObjectID& object : objects) {
        if (index.IsLoaded(object))
            continue;
        const std::vector<QString>& texts = TextsOf(read, object);
        index.Set(object, TagSet(texts.begin(), texts.end()));
    }
}
