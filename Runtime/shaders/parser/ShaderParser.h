// Shader text to the parsed shader tree: scanning with its modes and directives, the
// grammar and the records it builds (ParserRecords.h). Uses the property-name table, the
// platform names and the error list of Runtime/shaders and the core's string arena.
#pragma once

#include <cstddef>
#include <memory>

#include "Runtime/shaders/parser/ParserRecords.h"

class ShaderErrors;

namespace ShaderLab
{
// Parses the text for the renderer code platformCode (variants of other platforms are
// skipped). Returns the tree, or null after a syntax error or when the text nests too
// deeply; the reasons go to errors. Sets CurrentShaderName. One parse at a time, on the
// main thread.
std::unique_ptr<ParserShader> ParseShader(const char* text, size_t length, int platformCode, ShaderErrors& errors);
} // namespace ShaderLab
