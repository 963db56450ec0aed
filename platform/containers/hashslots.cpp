#include "containers/hashslots.h"

std::size_t HashSlotCapacity(std::size_t count)
{
    std::size_t capacity = 16;
    while (!HashSlotsHold(capacity, count))
        capacity *= 2;
    return capacity;
}
