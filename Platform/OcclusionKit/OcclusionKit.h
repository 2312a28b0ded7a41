// OcclusionKit: the occlusion-culling kit behind the renderer scene and culling. The scene
// builds occlusion data from a scene's baked bytes, asks it for its objects and gates and
// keeps a query over it; culling asks the query which static objects a camera sees and tests
// other boxes against the occlusion buffer it leaves. The kit in use is installable (tests
// script one); the default null kit keeps the bytes, has no objects or gates and fails every
// query, so culling takes its plane path. Includes nothing of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OcclusionKit
{
// What a visibility query answers when it could not run.
constexpr int kQueryFailed = 5;
// The caller owns the query object's storage.
constexpr size_t kQueryBufferSize = 102400;
// Culling gives at most ten planes: the six of the camera and four more.
constexpr int kMaxExtraPlanes = 4;
// A shadow-caster query works in caller storage of this many bytes, 16-byte aligned.
constexpr size_t kShadowQueryWorkSize = 40975;

// Occlusion data and occlusion buffers are the kit's own objects.
class Data
{
public:
    virtual ~Data() = default;
};

class OcclusionBuffer
{
public:
    virtual ~OcclusionBuffer() = default;
};

// A list the kit writes indices into; the caller owns the array.
struct IndexList
{
    int32_t* indices = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;
};

// A query's output: the visible static objects, the occlusion buffer for other boxes, and
// the visible clusters of the data.
struct Visibility
{
    IndexList* objects = nullptr;
    OcclusionBuffer* buffer = nullptr;
    IndexList* clusters = nullptr;
};

// The view a query runs for: planes beyond the camera's six, the world-to-clip matrix
// (column-major) and the eye position.
struct Frustum
{
    float extraPlanes[kMaxExtraPlanes][4] = {};
    int extraPlaneCount = 0;
    float worldToClip[16] = {};
    float eye[3] = {};
};

void ResetFrustum(Frustum& frustum);
// Planes beyond the capacity are dropped.
void AddFrustumPlane(Frustum& frustum, const float plane[4]);
void SetFrustum(Frustum& frustum, const float worldToClip[16], const float eye[3]);

class Kit
{
public:
    virtual ~Kit() = default;

    // Occlusion data from its serialized bytes; null when there is none, with deprecated set
    // when the bytes are of a form the kit no longer reads.
    virtual Data* CreateData(const uint8_t* bytes, size_t size, bool& deprecated) = 0;
    virtual void DestroyData(Data* data) = 0;
    virtual void SerializeData(const Data& data, std::vector<uint8_t>& bytes) = 0;
    virtual int GetObjectCount(const Data& data) = 0;
    virtual int GetObjectUserIndex(const Data& data, int object) = 0;
    virtual int GetGateCount(const Data& data) = 0;
    virtual int GetGateUserIndex(const Data& data, int gate) = 0;
    virtual size_t GetGateStateSize(const Data& data) = 0;
    virtual int GetClusterCount(const Data& data) = 0;

    // A query lives in caller storage of kQueryBufferSize bytes.
    virtual void InitQuery(void* query, const Data& data) = 0;
    // The gate state is caller storage of GetGateStateSize bytes, zeroed (all gates closed).
    virtual void SetGateState(void* query, void* gateState) = 0;
    virtual void SetGateOpen(void* gateState, int gate, bool open) = 0;
    virtual void SetCameraTransform(void* query, const Frustum& frustum) = 0;
    // Fills the visibility's lists and buffer; kQueryFailed when it could not.
    virtual int QueryVisibility(void* query, uint32_t flags, Visibility& visibility, const Frustum& frustum) = 0;

    // The shadow casters of a directional light for the view a query last saw, worked out in
    // caller storage of kShadowQueryWorkSize bytes. Prepare (work, data, visibility, light
    // direction, boxes, box count, box indices) takes the boxes of the objects the data does
    // not hold, six floats each (minimum, then maximum corner), and the index each stands for;
    // false when the kit has no such query (this default), and culling keeps to its planes.
    virtual bool PrepareShadowCasterQuery(void*, const Data&, const Visibility&, const float[3], const float*, int,
                                          const int32_t*)
    {
        return false;
    }
    // (work, casters): the data's objects that cast into the view, up to the list's capacity.
    virtual void QueryStaticShadowCasters(void*, IndexList&) {}
    // (work, boxes, casters): the prepared boxes that cast into the view, as their indices.
    virtual void QueryDynamicShadowCasters(void*, const float*, IndexList&) {}

    virtual OcclusionBuffer* CreateOcclusionBuffer() = 0;
    virtual void DestroyOcclusionBuffer(OcclusionBuffer* buffer) = 0;
    virtual bool IsBoxVisible(const OcclusionBuffer& buffer, const float minimum[3], const float maximum[3]) = 0;
};

// The kit in use; the null kit until another is installed.
Kit& GetKit();
// Null puts the null kit back.
void SetKit(Kit* kit);
Kit* GetInstalledKit();
}
