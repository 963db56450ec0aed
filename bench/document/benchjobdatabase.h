#pragma once

#include "document/sql/testdatabase.h"

#include <cstdint>
#include <memory>
#include <string>

// A database of the test server with the job schema, for the benchmarks that give each run a
// job of its own; not ready without a test server.
struct BenchJobDatabase {
    std::unique_ptr<sqltest::TestDatabase> database;
    sql::MySql connection;
    bool ready = false;
    std::int32_t jobs = 0;

    BenchJobDatabase()
    {
        if (const auto server = testsupport::FindMySqlTestServer()) {
            database = std::make_unique<sqltest::TestDatabase>(*server, sqltest::Content::JobSchema);
            ready = database->IsReady() && database->Connect(connection);
        }
    }

    // A new Jobs row; its JobID.
    std::int32_t NewJob()
    {
        ++jobs;
        const std::string id = std::to_string(jobs);
        connection.Query("INSERT INTO Jobs (JobID,JobKey,Name) VALUES (" + id + ",'J" + id + "','Bench " + id + "')");
        return jobs;
    }
};
