#pragma once

// Makes an index that is built on first use: the first call enters every record, in order,
// and marks the index made; later calls do nothing. Should entering throw part-way (out of
// memory), reset empties what was entered, so the next call starts again from nothing instead
// of entering records twice.
template <class Records, class Enter, class Reset>
void IndexOnce(bool& indexed, Records& records, Enter enter, Reset reset)
{
    if (indexed)
        return;
    try {
        for (auto record = records.begin(); record != records.end(); ++record)
            enter(record);
    } catch (...) {
        reset();
        throw;
    }
    indexed = true;
}
