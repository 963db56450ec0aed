#pragma once

#include <QString>

// Where a render device learns the profile of the current print output kind.
class OutputProfileSource {
public:
    virtual QString GetProfileName() const = 0;

protected:
    ~OutputProfileSource() = default;
};

// The print settings' profile for their current output kind.
const OutputProfileSource& PrintSettingsProfile();
