// The two forms of a property list, each read from and written to bytes (Plist dispatches).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/PropertyLists/Plist.h"

namespace Corvane::Speck::PlistForms
{
PlistValue readBinary(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> writeBinary(const PlistValue& value);
PlistValue readXml(const std::vector<uint8_t>& bytes);
std::string writeXml(const PlistValue& value);
// The name a value's kind has in the writers' refusal ("Value type '{0}' is unhandled").
std::string ValueTypeName(const PlistValue& value);
}
