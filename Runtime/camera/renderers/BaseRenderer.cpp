#include "Runtime/camera/renderers/BaseRenderer.h"

#include <string>

#include "Runtime/core/logging/Log.h"

void BaseRenderer::RefreshTransformInfo()
{
    UpdateTransformInfo();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void BaseRenderer::GetWorldAABB(AABB& result)
{
    if (m_TransformDirty || m_BoundsDirty)
        RefreshTransformInfo();
    result = m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    if (index < 0 || index > 255)
    {
        LogError("Lightmap index must be less than 256");
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}
