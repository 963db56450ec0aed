#pragma once

#include "document/details/detailsfields.h"

#include <QString>

// A new definition's id: a new random GUID as 22 characters of Base64 ('-' for '/', no '=').
QString NewDetailFieldId();

// The list with a new id for every definition that has none, the others keeping theirs;
// definitions whose upper-case name or non-zero role an earlier one has are dropped.
DetailFields AssignFieldIds(const DetailFields& fields);
