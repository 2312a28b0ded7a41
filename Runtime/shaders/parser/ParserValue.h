// A value the shader text gives either as a literal or as a reference to a material
// property: (number, -1) or (0, property id). Two words, so it travels in the parser's
// value slots as is.
#pragma once

#include <cstdint>

namespace ShaderLab
{
struct ParserValue
{
    float value;
    int32_t propertyID;
};

inline ParserValue MakeParserValue(float value, int32_t propertyID = -1)
{
    return ParserValue{value, propertyID};
}
} // namespace ShaderLab
