// Turns the two packed combiner words of a fixed-function texture stage into the
// shader statements that combine the stage's texture with the running colour, in GLSL
// or in the Metal shading language.
#pragma once

#include <cstdint>
#include <string>

enum class CombinerLanguage
{
    GLSL,
    Metal,
};

// Appends the statements of one stage to out.
void AppendTextureCombinerStatements(std::string& out, uint32_t colorWord, uint32_t alphaWord, int stage,
                                     CombinerLanguage language);
