#pragma once

#include <cstdint>
#include <vector>

class AuxiliaryStore;

// The job's objects in the job database whose bitmaps a MySQL store may hold: that store
// serves every job, so only these rows of it are the job's. A file belongs to one job whole.
struct AuxiliaryJobObjects {
    std::vector<std::int32_t> images;
    std::vector<std::int32_t> backgrounds;
    std::vector<std::int32_t> masks;
    std::vector<std::int32_t> graphics;
};

// Copies the job's bitmaps from one store into another: the renditions of its images and the
// bitmaps of its backgrounds, masks and graphics (replacing rows of the same ids in the
// target). From a file every row goes; from the MySQL tables the rows of the job's objects.
// A failing statement passes on.
void CopyAuxiliaryBitmaps(AuxiliaryStore& source, AuxiliaryStore& target, const AuxiliaryJobObjects& objects);
