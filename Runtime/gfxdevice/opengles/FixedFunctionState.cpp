/*
 * Answers which inputs the vertex shader text needs and orders states so that they can serve as
 * keys. Each ordering compares a tuple of scalar fields first and the per-stage arrays after that.
 * The vertex and fragment orderings leave out fields, so states that differ only in those count as
 * the same key. A field that starts to influence a shader's text must therefore join the matching
 * tuple.
 */
#include "Runtime/gfxdevice/opengles/FixedFunctionState.h"

#include <tuple>

namespace
{
// -1, 0 or 1 as a is below, equal to or above b.
template <typename T>
int CompareFixedFunctionField(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Looks only at stages in use, so leftovers in higher ones do not split keys. The count comes from
// a alone; callers compare stageCount first, so it equals b's by then.
int CompareFixedFunctionStages(const FixedFunctionState& a, const FixedFunctionState& b)
{
    const int stages = a.stageCount < kFFMaxStages ? a.stageCount : kFFMaxStages;
    for (int i = 0; i < stages; ++i)
    {
        if (const int order = CompareFixedFunctionField(a.texGenModes[i], b.texGenModes[i]))
            return order;
        if (const int order = CompareFixedFunctionField(a.colorCombiners[i], b.colorCombiners[i]))
            return order;
        if (const int order = CompareFixedFunctionField(a.alphaCombiners[i], b.alphaCombiners[i]))
            return order;
    }
    return 0;
}
} // namespace

bool FixedFunctionState::NeedsEyePosition() const
{
    // Directional lights are computed without a position, so a lit state whose lights are all
    // directional skips it unless a stage needs reflection.
    if ((flags & kFFLightingOn) != 0 && lightCount > 0 && (flags & kFFAllLightsDirectional) == 0)
        return true;
    for (int i = 0; i < stageCount && i < kFFMaxStages; ++i)
        if (texGenModes[i] == kFFTexGenSphereMap || texGenModes[i] == kFFTexGenCubeReflect)
            return true;
    return false;
}

bool FixedFunctionState::UsesSphereMap() const
{
    for (int i = 0; i < stageCount && i < kFFMaxStages; ++i)
        if (texGenModes[i] == kFFTexGenSphereMap)
            return true;
    return false;
}

bool FixedFunctionState::UsesTextureMatrices() const
{
    for (int i = 0; i < stageCount && i < kFFMaxStages; ++i)
        if (HasTextureMatrix(i))
            return true;
    return false;
}

bool FixedFunctionProgramKeyLess::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const
{
    const auto head = [](const FixedFunctionState& s) {
        return std::make_tuple(s.lightTypes, s.textureMatrixBits, s.cubeStages, s.stageCount, s.lightCount,
                               s.fogMode, s.alphaFunc, s.flags);
    };
    if (head(a) != head(b))
        return head(a) < head(b);
    return CompareFixedFunctionStages(a, b) < 0;
}

bool FixedFunctionVertexKeyLess::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const
{
    // Leaves out alphaFunc, which the vertex text does not use.
    const auto head = [](const FixedFunctionState& s) {
        return std::make_tuple(s.lightTypes, s.textureMatrixBits, s.cubeStages, s.stageCount, s.lightCount,
                               s.fogMode, s.flags);
    };
    if (head(a) != head(b))
        return head(a) < head(b);
    return CompareFixedFunctionStages(a, b) < 0;
}

bool FixedFunctionFragmentKeyLess::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const
{
    // Leaves out lights, texture matrices and flags, so one fragment shader can pair with several
    // vertex shaders.
    const auto head = [](const FixedFunctionState& s) {
        return std::make_tuple(s.cubeStages, s.stageCount, s.fogMode, s.alphaFunc);
    };
    if (head(a) != head(b))
        return head(a) < head(b);
    return CompareFixedFunctionStages(a, b) < 0;
}
