/*
 * Holds one process-wide chooser function, which SetSqlJobChooser replaces and ChooseSqlJob calls.
 */
#include "document/sqljobchooser.h"

#include <utility>

namespace {

SqlJobChooser& RegisteredChooser()
{
    static SqlJobChooser chooser;
    return chooser;
}

} // namespace

void SetSqlJobChooser(SqlJobChooser chooser)
{
    RegisteredChooser() = std::move(chooser);
}

bool ChooseSqlJob(QWidget* parent, const QString& caption, bool isNew, QString& sqlPath,
                  NewJobParameters* parameters)
{
    const SqlJobChooser& chooser = RegisteredChooser();
    // The emptiness test comes first because calling an empty std::function throws
    // std::bad_function_call.
    return chooser && chooser(parent, caption, isNew, sqlPath, parameters);
}
