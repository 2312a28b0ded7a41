// Text work on a GLSL program source before it is compiled: cutting the vertex and
// fragment sections out of their preprocessor guards, the default float precision of
// fragment texts and the refusal of vertex texture reads on devices without them.
#pragma once

#include <string>

// The text between "#ifdef <name>" (from the rest of that line) and its matching "#endif";
// empty when the marker is missing or unbalanced. With rest, a found section is also cut
// out of rest: rest becomes the text before the marker plus the text from 7 characters after
// the start of the "#endif".
std::string ExtractDefineSection(const char* name, const std::string& text, std::string* rest);

// The vertex and fragment texts of a program source: each section preceded by the text
// outside the vertex section that comes before the fragment section.
void SplitGlslProgramSource(const std::string& source, std::string& vertexText, std::string& fragmentText);

// The fragment text as compiled: "precision highp|mediump float;" inserted after the leading
// white space and "#" lines.
std::string InsertFragmentPrecision(const std::string& fragmentText, bool highPrecision);

// True when the vertex text may sample textures ("texture2D" or "tex2D" anywhere, comments
// included).
bool VertexTextSamplesTextures(const std::string& vertexText);
