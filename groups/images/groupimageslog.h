#pragma once

#include <QLoggingCategory>

// The Images mode: its frame, the folder tree and the group images view.
Q_DECLARE_LOGGING_CATEGORY(lcGroupImages)
