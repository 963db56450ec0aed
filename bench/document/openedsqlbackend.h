#pragma once

#include "document/sqlbackend/thedocumentsql.h"

#include <cstdint>

// An SQL back end with a job taken as open, as opening it leaves it, for the benchmarks that
// fill the job's rows themselves.
class OpenedSqlBackEnd final : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;
    void Open(std::int32_t jobId)
    {
        m_open = true;
        m_jobId = jobId;
    }
};
