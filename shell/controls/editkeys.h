#pragma once

class QKeyEvent;

// Whether the key is one a text edit keeps for itself (select all, copy, cut, paste, undo)
// while the keyboard focus is in such an edit: the key is then the edit's, before any frame
// accelerator or bar key that the same combination runs elsewhere.
bool IsKeyOfFocusedEdit(const QKeyEvent& key);
