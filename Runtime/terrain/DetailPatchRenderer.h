// DetailPatchRenderer: draws one terrain's details (grass, small plants) for one camera. Each
// frame it works out the detail patches around the camera, has the detail database build each
// patch's mesh once per render mode (cached, dropped again once out of range), tests the cached
// ones against the distance and the frustum, fills one property block per mode with the wave and
// billboard values, and queues every visible patch mesh as an intermediate renderer of the
// camera. The cache's map nodes come from one pool ("mempoolalloc"). Uses the detail database,
// the camera, materials and the intermediate renderers.
#pragma once

#include <cstdint>
#include <map>
#include <new>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/core/pools/MemoryPool.h"

class Camera;
class Mesh;
namespace Darev
{
class Material;
}

constexpr int kDetailRenderModeCount = 3;

struct DetailPatchEntry
{
    Mesh* mesh = nullptr;   // owned; none when empty or not built
    bool visible = false;   // this frame
    uint32_t lastUsedFrame = 0;
    int x = 0;
    int z = 0;
    bool empty = false;     // the database built no mesh
    bool built = false;     // a build was attempted
};

// The pool every patch cache's map nodes come from: made once on first use (thread-safe) and
// released with the engine's pools at shutdown.
MemoryPool& GetDetailPatchNodePool(size_t nodeSize);

template <class T>
class DetailPatchNodeAllocator
{
public:
    using value_type = T;
    DetailPatchNodeAllocator() = default;
    template <class U>
    DetailPatchNodeAllocator(const DetailPatchNodeAllocator<U>&)
    {
    }
    T* allocate(size_t count)
    {
        if (count != 1)
            return static_cast<T*>(::operator new(count * sizeof(T)));
        void* block = GetDetailPatchNodePool(sizeof(T)).Allocate(sizeof(T));
        // As operator new does: a container cannot go on without its node.
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t count);
    template <class U>
    bool operator==(const DetailPatchNodeAllocator<U>&) const
    {
        return true;
    }
};

// Patch key x + z * patch count to its cached entry, one map per render mode.
using DetailPatchMap = std::map<int, DetailPatchEntry, std::less<int>,
                                DetailPatchNodeAllocator<std::pair<const int, DetailPatchEntry>>>;

class DetailPatchRenderer
{
public:
    DetailPatchRenderer(InstanceID terrainData, int lightmapIndex, const Vector3f& position);
    ~DetailPatchRenderer();
    DetailPatchRenderer(const DetailPatchRenderer&) = delete;
    DetailPatchRenderer& operator=(const DetailPatchRenderer&) = delete;

    void Render(Camera& camera, int layer, bool collectDetailPatches, float detailObjectDistance,
                float detailObjectDensity);
    DetailPatchEntry& FindOrBuildPatch(int x, int z, int renderMode, float density);
    void DropAllPatches();
    void DropDirtyPatches();
    // The materials and every cached mesh; the entries stay, to be built again.
    void DestroyResources();
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    Darev::Material* GetMaterial(int renderMode) const { return m_Materials[renderMode]; }
    const DetailPatchMap& GetPatches(int renderMode) const { return m_Patches[renderMode]; }
    uint32_t GetFrameCounter() const { return m_FrameCounter; }
    float GetWaveTime() const { return m_WaveTime; }

private:
    void ErasePatches(int renderMode, bool (*drop)(const DetailPatchRenderer&, const DetailPatchEntry&));

    Darev::Material* m_Materials[kDetailRenderModeCount] = {};
    InstanceID m_TerrainData;
    Vector3f m_TerrainSize;
    int m_LightmapIndex;
    DetailPatchMap m_Patches[kDetailRenderModeCount];
    Vector3f m_Position;
    uint32_t m_FrameCounter = 0;
    float m_WaveTime = 0.0f;
};

template <class T>
void DetailPatchNodeAllocator<T>::deallocate(T* pointer, size_t count)
{
    if (count != 1)
        ::operator delete(pointer);
    else
        GetDetailPatchNodePool(sizeof(T)).Deallocate(pointer);
}
