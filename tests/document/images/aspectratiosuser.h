#pragma once

#include <QString>

#include <vector>

class QDialog;
struct AspectRatioSet;

// The descriptions of the set's guides, in order.
std::vector<QString> Descriptions(const AspectRatioSet& set);

// Answers for the guides dialog (ScopedModalRunner) in place of the user.

// Adds a guide (1:1, black, on), chooses solid lines and presses OK.
int AddGuideInSolidLines(QDialog& dialog);
// Adds a guide and chooses solid lines, then cancels.
int ChangeAndCancel(QDialog& dialog);
