#pragma once

class COptions;
class QWidget;

// Runs the options sheet over a copy of the record (page set 0: every page; else the one page
// of that value) and takes the copy back on OK. Some changes take effect only at the next
// start, which the user is told; a changed template folder list is read again; the change is
// announced on the application's event source. False on Cancel.
bool ShowOptionsDialog(COptions& options, QWidget* parent, int pageSet);
