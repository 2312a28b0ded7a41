// ITerrainManager: what navigation asks of the terrain without depending on it. The terrain
// module registers its manager with SetITerrainManager (ModuleInterfaces.h); without one,
// GetITerrainManager() is null and nothing has terrain heights.
#pragma once

class Object;
struct Vector3f;

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;

    // The height under the point of the terrain data placed at the terrain's position: false
    // unless the object is terrain data and the point lies over it.
    virtual bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                       const Vector3f& point, float& height) = 0;
};
