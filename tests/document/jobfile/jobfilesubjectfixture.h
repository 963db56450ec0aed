#pragma once

#include "jobfiletest.h"

#include "document/details/detailsfields.h"

#include <string>
#include <typeinfo>
#include <vector>

// An open job whose subjects have the fields First Name, Last Name, Middle Name and ID (the
// unique key), each found by its name.
class JobFileSubjectTest : public OpenJobFileTest {
protected:
    void SetUp() override;

    // The id of the subject field of that name.
    CObjectID Field(const char* name);
    // A subject without folder with the names and the unique value given (empty: none).
    CObjectID Person(const QString& first, const QString& last, const QString& unique = QString());
    // The classes of the events fired since the last call, which forgets them.
    std::vector<std::string> TakeEvents();

    CObjectID folder;
};

// The list of event classes, for comparing with TakeEvents.
template <class... Events>
std::vector<std::string> EventTypes()
{
    return {typeid(Events).name()...};
}
