#pragma once

#include <QDateTime>
#include <QString>

// A time stamp as records store it, in Qt's ISO form ("2026-05-04T09:30:00Z"): what
// QDateTime::fromString(text, Qt::ISODate) gives. Job files hold one per image and subject,
// nearly all in the plain UTC or local form, which is read here without the general parser.
QDateTime DateTimeFromIsoText(const QString& text);
