#include "containers/hashslots.h"

std::size_t HashSlotCapacity(std::size_t count)
{
    // Linear probing stays short while the table is well under full.
    std::size_t capacity = 16;
    while (capacity * 5 < count * 8)
        capacity *= 2;
    return capacity;
}
