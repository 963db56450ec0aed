#pragma once

#include "document/groups/group.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/events/eventbus.h"

#include <string>
#include <vector>

namespace sqlgroupstest {

// The group events the document fires, by name, in order.
class GroupEventLog : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;
    std::vector<std::string> entries;
};

// An open job with folders "A" (the root) and "B" inside it, with the group events logged.
class SqlGroupsTest : public sqlbackendtest::SqlDocumentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The number of rows the query counts.
    int Count(const std::string& query);
    // The job's group pages read again from the database.
    void Refresh();

    std::int32_t job = 0;
    CObjectID rootFolder;
    CObjectID innerFolder;
    GroupEventLog events;
};

CGroupVersion Version(const char* code, const char* nameFormat);
CGroupImages Images(std::initializer_list<const char*> ids);

} // namespace sqlgroupstest
