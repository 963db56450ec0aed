#include "document/lookupsubjectquery.h"

namespace {

class EmptyLookupSubjectQuery final : public LookupSubjectQuery {
public:
    bool HasUniqueColumn() const override { return false; }
    bool HasLastNameColumn() const override { return false; }
    bool HasFirstNameColumn() const override { return false; }
    LookupSubjectRow Next() override { return {}; }
};

} // namespace

std::shared_ptr<LookupSubjectQuery> MakeEmptyLookupSubjectQuery()
{
    return std::make_shared<EmptyLookupSubjectQuery>();
}
