/*
 * Holds the one JobFileSettings object, made with its defaults on first use.
 */
#include "document/jobfile/jobfilesettings.h"

JobFileSettings& GetJobFileSettings()
{
    static JobFileSettings settings;
    return settings;
}
