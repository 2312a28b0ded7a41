// Shader tags (Queue = Transparent, RenderType = Opaque, ...) as small integer ids: names
// and values share one process-wide table that ignores ASCII letter case, so draw-time tag
// lookups compare integers. Also the render-queue names and the parsing of a queue text.
// Main thread only.
#pragma once

#include <string>

// The id of text, added when new; ids count 0, 1, 2, ... in order of first use.
int GetShaderTagID(const char* text);
// The first text added with that id (its letter case kept); "<unknown tag>" for none.
std::string GetShaderTagName(int id);

// "Geometry", "AlphaTest+2", "Overlay 5" ...: a queue name, optionally followed by a signed
// decimal offset. False when no name fits.
bool ParseRenderQueue(const char* text, int& outQueue);

namespace ShaderLab
{
// Empties the tag table; numbering starts again from 0.
void CleanupShaderTables();
} // namespace ShaderLab
