// Small process-wide services: the in-process copy buffer behind the GUI's system copy
// buffer, and unique ids with their 32-character text form.
#pragma once

#include <array>
#include <cstdint>
#include <string>

std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);

using UniqueID = std::array<uint8_t, 16>;

// A random (version 4) universally unique id.
UniqueID CreateUniqueID();
// Four little-endian 32-bit words, each written lowest nibble first.
std::string UniqueIDToString(const UniqueID& id);
