/*
 * Opens a job on the test database and writes order rows with plain INSERT statements, so what the
 * back end reads was not written by its own code.
 */
#include "sqlorderprobe.h"

void SqlOrderTest::SetUp()
{
    SqlBackEndTest::SetUp();
    // A skip or fatal failure in the base set-up returns from that function alone, so it is
    // checked here before a job is added.
    if (IsSkipped() || HasFatalFailure())
        return;
    sqlbackendtest::EnsureApplication();
    job = AddJob("Orders job", "ORDERJOB");
    backEnd = std::make_unique<SqlOrderProbe>(Server(), nullptr);
    backEnd->OpenAs(job, QStringLiteral("Orders job"));
}

std::int32_t SqlOrderTest::AddOrder(const std::string& key, std::int32_t source, std::int32_t customer)
{
    // Customer 0 turns into the SQL word NULL: AddOrder("O1") sends the job id,'O1',1,NULL.
    return Insert("INSERT INTO Orders (JobID,OrderKey,Source,CustomerID) VALUES (" + Job() + ",'" + key + "',"
                  + std::to_string(source) + "," + (customer ? std::to_string(customer) : "NULL") + ")");
}

std::int32_t SqlOrderTest::AddItem(std::int32_t order, const std::string& key, const std::string& columns,
                                   const std::string& values)
{
    return Insert("INSERT INTO OrderItems (OrderID,OrderItemKey" + columns + ") VALUES (" + std::to_string(order)
                  + ",'" + key + "'" + values + ")");
}

std::int32_t SqlOrderTest::AddSubject(const std::string& key)
{
    return Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + Job() + ",'" + key + "')");
}
