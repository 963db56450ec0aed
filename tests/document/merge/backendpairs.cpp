#include "backendpairs.h"

namespace filecommandtest {

void PrintTo(const BackEndPair& pair, std::ostream* os)
{
    *os << pair.name;
}

const BackEndPair kBackEndPairs[4] = {
    {"JobFileIntoJobFile", kJobFileBackEnd, kJobFileBackEnd},
    {"JobFileIntoSql", kJobFileBackEnd, kSqlBackEnd},
    {"SqlIntoJobFile", kSqlBackEnd, kJobFileBackEnd},
    {"SqlIntoSql", kSqlBackEnd, kSqlBackEnd},
};

std::string BackEndPairName(const ::testing::TestParamInfo<BackEndPair>& info)
{
    return info.param.name;
}

oleauto::Variant Text(const QString& text)
{
    return oleauto::Variant(text);
}

} // namespace filecommandtest
