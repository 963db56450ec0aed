#pragma once

#include <QString>

class DetailFields;
class DetailValues;

// The text two subjects are compared by when their names are to decide: last name, TAB,
// first name, TAB, middle name, with every blank, dot and hyphen taken out, so that
// "de la Cruz" and "Anne-Marie" compare like the names people mean.
QString MakeSubjectNameKey(const DetailFields& fields, const DetailValues& values);
