#pragma once

// Makes the SQL dialogs the ones the file commands use to choose an SQL job; once at start-up.
void RegisterSqlDialogs();
