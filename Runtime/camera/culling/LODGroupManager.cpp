/*
 * Picks, for one camera, which levels of each LOD group are drawn and how they cross-fade.
 * CalculateLODMasks derives one scale from the camera, settles forced and culled groups itself and
 * leaves the rest to SelectLODLevel. In a perspective view the compared size grows with distance,
 * so a threshold is an upper limit. Results are stored by group index, so both output arrays need
 * GetGroupCount() entries.
 */
#include "Runtime/camera/culling/LODGroupManager.h"

#include <cmath>

#include "Runtime/camera/culling/CullingParameters.h"

LODGroupManager& GetLODGroupManager()
{
    static LODGroupManager manager;
    return manager;
}

LODGroupManager::LODGroupManager()
{
    m_Groups.push_back(LODGroupData());
}

uint32_t LODGroupManager::AddLODGroup(const LODGroupData& data)
{
    m_Groups.push_back(data);
    return static_cast<uint32_t>(m_Groups.size() - 1);
}

void LODGroupManager::RemoveLODGroup(uint32_t index)
{
    if (index == 0 || index >= m_Groups.size())
        return;
    m_Groups[index] = m_Groups[m_Groups.size() - 1];
    m_Groups.resize_uninitialized(m_Groups.size() - 1);
}

namespace
{
// The first level from firstLevel on whose threshold the size stays below; the mask of that
// level, or with a fade width the mask of it and the next while inside the fade band.
void SelectLODLevel(const LODGroupData& group, int firstLevel, float size, float sqrtSize, bool squared, uint8_t& mask,
                 float& fade)
{
    mask = 0;
    fade = 0.0f;
    uint32_t bit = 1u << firstLevel;
    const int count = group.lodCount < kMaximumLODLevels ? group.lodCount : kMaximumLODLevels;
    for (int level = firstLevel; level < count; ++level, bit <<= 1)
    {
        const float threshold = group.thresholds[level];
        // Levels are tried in order, so one whose threshold is no larger than that of a level
        // tried before it is not reached. If none fits, the mask stays 0.
        if (!(squared ? size < threshold * threshold : size < threshold))
            continue;
        // With a threshold of 10 at level 1 and a fade width of 2, a linear size of 9 gives mask 6
        // and fade 0.5, while 7 gives mask 2 and fade 1.
        const float distanceToEdge = threshold - sqrtSize;
        if (group.fadeWidth != 0.0f && distanceToEdge < group.fadeWidth)
        {
            mask = static_cast<uint8_t>(bit | (bit << 1));
            fade = distanceToEdge / group.fadeWidth;
        }
        else
        {
            mask = static_cast<uint8_t>(bit);
            fade = 1.0f;
        }
        return;
    }
}
}

void LODGroupManager::CalculateLODMasks(const SceneCullingParameters& parameters, uint8_t* masks, float* fades) const
{
    const float degreesToRadians = 3.14159265358979f / 180.0f;
    float factor = parameters.isOrthographic ? 2.0f * parameters.orthoSize
                                             : 2.0f * std::tan(parameters.fieldOfView * 0.5f * degreesToRadians);
    // A bias of 2 halves the size, so in perspective each level lasts twice as far.
    factor /= m_LODBias;
    const int firstLevel = m_MaximumLODLevel;

    masks[0] = 0;
    fades[0] = 0.0f;
    for (size_t g = 1; g < m_Groups.size(); ++g)
    {
        const LODGroupData& group = m_Groups[g];
        // Tested first, so a forced group is drawn even beyond its cull size.
        if (group.forcedMask != 0)
        {
            masks[g] = static_cast<uint8_t>(group.forcedMask);
            fades[g] = 1.0f;
            continue;
        }
        if (firstLevel < 0 || firstLevel >= kMaximumLODLevels)
        {
            masks[g] = 0;
            fades[g] = 0.0f;
            continue;
        }
        if (parameters.isOrthographic)
        {
            SelectLODLevel(group, firstLevel, factor, factor, false, masks[g], fades[g]);
            continue;
        }
        // Squared size: a 90 degree view with bias 1 has factor 2, so distance 5 gives 100.
        const float size = factor * factor * SqrMagnitude(group.worldReferencePoint - parameters.lodPosition);
        if (size > group.squaredCullSize)
        {
            masks[g] = 0;
            fades[g] = 0.0f;
            continue;
        }
        SelectLODLevel(group, firstLevel, size, std::sqrt(size), true, masks[g], fades[g]);
    }
}
