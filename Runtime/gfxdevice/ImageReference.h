// A caller's pixel block that a device reads pixels back into: texture format, size, row
// bytes and the data; the caller owns the memory.
#pragma once

#include <cstdint>

struct ImageReference
{
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    uint8_t* data = nullptr;
};
