#pragma once

// Makes the SQL dialogs the ones the file commands use to choose an SQL job, and the SQL job
// dialog the back end's properties dialog; once at start-up.
void RegisterSqlDialogs();
