#pragma once

#include <QString>

#include <functional>

class Archive;
struct AspectRatioSet;
struct DetailFieldSet;

// The stored form of a workspace's detail field set: the job-file record of the set, so that
// the same reader and writer serve both.
void ReadWorkspaceDetailFields(Archive& archive, DetailFieldSet& set);
void WriteWorkspaceDetailFields(Archive& archive, const DetailFieldSet& set);

// A binary profile value through a memory archive. Reading does nothing when there is no
// value and logs a value that the reader stops on (the record keeps what was read before);
// writing stores the whole record or, when the writer stops, leaves the old value as it was.
void ReadProfileArchive(const QString& section, const QString& entry, const std::function<void(Archive&)>& read);
void WriteProfileArchive(const QString& section, const QString& entry, const std::function<void(Archive&)>& write);

// A workspace's binary profile values. Reading leaves the record as it is when there is no
// value and keeps what was read before a damaged part, which is logged; writing leaves the
// stored value as it was when the record cannot be built.
void ReadProfileAspectRatios(const QString& section, const QString& entry, AspectRatioSet& set);
void ReadProfileWorkspaceDetailFields(const QString& section, const QString& entry, DetailFieldSet& set);
void WriteProfileAspectRatios(const QString& section, const QString& entry, const AspectRatioSet& set);
void WriteProfileWorkspaceDetailFields(const QString& section, const QString& entry, const DetailFieldSet& set);
