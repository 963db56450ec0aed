#pragma once

#include <QLoggingCategory>

// The form pages: their frame, views and dialogs.
Q_DECLARE_LOGGING_CATEGORY(lcGroupForm)
