/*
 * Supplies a search result without rows: no optional field is reported, and the first Next already
 * returns MatchKind 0, which ends a reading loop.
 */
#include "document/lookupsubjectquery.h"

namespace {

class EmptyLookupSubjectQuery final : public LookupSubjectQuery {
public:
    bool HasUniqueField() const override { return false; }
    bool HasLastNameField() const override { return false; }
    bool HasFirstNameField() const override { return false; }
    LookupSubjectRow Next() override { return {}; }
};

} // namespace

std::shared_ptr<LookupSubjectQuery> MakeEmptyLookupSubjectQuery()
{
    return std::make_shared<EmptyLookupSubjectQuery>();
}
