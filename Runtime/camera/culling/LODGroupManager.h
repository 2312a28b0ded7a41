// LODGroupManager: the one table of LOD groups culling selects levels from, with the quality
// level's LOD bias and maximum level. Group 0 is reserved (all zero) for renderers in no group;
// no LOD group component exists in this player yet, so only tests add groups. Plain data and
// the per-camera selection; uses the culling parameters.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/DynamicArray.h"

struct SceneCullingParameters;

constexpr int kMaximumLODLevels = 8; // masks are bytes

struct LODGroupData
{
    Vector3f worldReferencePoint;
    float squaredCullSize = 0.0f;
    float thresholds[kMaximumLODLevels] = {};
    int32_t lodCount = 0;
    float fadeWidth = 0.0f;
    int32_t forcedMask = 0; // non-zero forces that mask
};

class LODGroupManager
{
public:
    LODGroupManager();

    int GetGroupCount() const { return static_cast<int>(m_Groups.size()); }
    // The new group's index.
    uint32_t AddLODGroup(const LODGroupData& data);
    // The last group moves into the freed index; group 0 stays.
    void RemoveLODGroup(uint32_t index);
    LODGroupData& GetGroup(uint32_t index) { return m_Groups[index]; }

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }

    // One mask (bit i: level i drawn) and one cross-fade value per group, for the camera the
    // parameters describe.
    void CalculateLODMasks(const SceneCullingParameters& parameters, uint8_t* masks, float* fades) const;

private:
    DynamicArray<LODGroupData> m_Groups;
    float m_LODBias = 1.0f;
    int32_t m_MaximumLODLevel = 0;
};

LODGroupManager& GetLODGroupManager();
