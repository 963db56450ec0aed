#pragma once

class QWidget;

// The program's main window, which owns the SQL back end's dialogs and names the open job in
// its caption: its one top-level main window; null when there is none.
QWidget* MainWindow();
