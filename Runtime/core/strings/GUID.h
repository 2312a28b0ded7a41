// Random 128-bit identifiers (version-4 UUIDs) and their 32-digit text form, used to name
// temporary folders that must not collide between downloads or runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using GUID = std::array<uint8_t, 16>;

// 16 bytes from the system's random source, marked as a random (version 4, variant 1) UUID.
GUID CreateGUID();
// 32 lowercase hex digits: the bytes read as four little-endian 32-bit words, each printed
// most significant digit first.
std::string GUIDToString(const GUID& guid);
