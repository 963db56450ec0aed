#pragma once

// Makes an index that is built on first use: fill runs the first time only. Should it throw
// part-way (out of memory), reset empties what it entered, so the next call starts again from
// nothing instead of entering records twice.
template <class Fill, class Reset>
void IndexOnce(bool& indexed, Fill fill, Reset reset)
{
    if (indexed)
        return;
    try {
        fill();
    } catch (...) {
        reset();
        throw;
    }
    indexed = true;
}
