#pragma once

#include <string>

// Names each case of a typed test over the kinds of job by its job's kind: a job class says
// with kIsSql whether it is an SQL job.
class JobKindNames {
public:
    template <class Job>
    static std::string GetName(int)
    {
        return Job::kIsSql ? "SqlJob" : "JobFile";
    }
};
