#pragma once

#include <QString>

class QMainWindow;

// A frame's tool bar layout, kept in the application profile from one run to the next.

// Writes the frame's bar layout under the profile section.
void SaveBarState(const QMainWindow& frame, const QString& section);

// Puts back the layout saved under the section. A missing or damaged value leaves the bars
// as the frame made them: a frame must open whatever an earlier run left in the profile.
void LoadBarStateSafe(QMainWindow& frame, const QString& section);
