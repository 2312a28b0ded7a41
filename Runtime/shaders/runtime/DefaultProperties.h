// The default property values of a runtime shader: one property sheet made from the parsed
// "Properties" block, which every material on the shader starts from.
#pragma once

#include <vector>

namespace ShaderLab
{
class PropertySheet;
struct ParserProperty;

// Colours (also listed as colour ids) and vectors as their four components, floats and ranges
// as their value, textures as slots with their "_ST" and "_TexelSize" vectors. A later
// declaration of a name replaces the earlier value of the same kind. One reference for the
// caller.
PropertySheet* BuildDefaultProperties(const std::vector<ParserProperty>& properties);
} // namespace ShaderLab
