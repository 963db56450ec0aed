#pragma once

#include <QLoggingCategory>

// The Names mode: its frame, its list of pages and its names view.
Q_DECLARE_LOGGING_CATEGORY(lcGroupNamesMode)
