#pragma once

class QWidget;

// Makes sure the application's shared MySQL connection is open with a schema the program
// accepts: when it is not open, asks for the connection in "MySQL Connect" over the parent
// until a connection is made or the user cancels, then checks the schema level (a mismatch
// is shown and closes the connection again). True when the connection is usable. Off the
// user-interface thread there is no shared connection, and the answer is false.
bool ConnectDatabase(QWidget* parent);
