#pragma once

#include <functional>

class QWidget;
struct DetailFieldSet;

// The sheet on which the user edits a detail field set: the document's field set-up, the
// default set of new job files and a workspace's set all run it. The dialogs above the
// document install it at start-up. It edits the set in place and answers true when the user
// pressed OK; on any other answer the set is as it was.
using DetailFieldsSheet = std::function<bool(QWidget* parent, DetailFieldSet& set)>;

// Installs the sheet; returns the one replaced. An empty function removes it.
DetailFieldsSheet SetDetailFieldsSheet(DetailFieldsSheet sheet);

// Runs the installed sheet on the set. Without one the set stays as it is, the lack is logged
// and the answer is false.
bool RunDetailFieldsSheet(QWidget* parent, DetailFieldSet& set);
