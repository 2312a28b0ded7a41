/*
 * Supplies the fallback kit, the choice between it and an installed one, and the helpers that fill
 * a frustum. GetKit resolves the choice on each call, so a reference kept across SetKit may name
 * the previous kit.
 */
#include "Platform/OcclusionKit/OcclusionKit.h"

#include <cstring>

namespace OcclusionKit
{
namespace
{
// Holds the scene's bytes so they are written back exactly as read.
class NullKitData : public Data
{
public:
    std::vector<uint8_t> bytes;
};

class NullKitBuffer : public OcclusionBuffer
{
};

class NullKit : public Kit
{
public:
    Data* CreateData(const uint8_t* bytes, size_t size, bool& deprecated) override
    {
        deprecated = false;
        // Empty input gives null without being reported as deprecated.
        if (size == 0)
            return nullptr;
        NullKitData* data = new NullKitData;
        data->bytes.assign(bytes, bytes + size);
        return data;
    }
    void DestroyData(Data* data) override { delete data; }
    void SerializeData(const Data& data, std::vector<uint8_t>& bytes) override
    {
        // The cast is unchecked: `data` must come from this kit's CreateData.
        bytes = static_cast<const NullKitData&>(data).bytes;
    }
    int GetObjectCount(const Data&) override { return 0; }
    int GetObjectUserIndex(const Data&, int) override { return -1; }
    int GetGateCount(const Data&) override { return 0; }
    int GetGateUserIndex(const Data&, int) override { return -1; }
    size_t GetGateStateSize(const Data&) override { return 0; }
    int GetClusterCount(const Data&) override { return 0; }

    void InitQuery(void*, const Data&) override {}
    void SetGateState(void*, void*) override {}
    void SetGateOpen(void*, int, bool) override {}
    void SetCameraTransform(void*, const Frustum&) override {}
    // Leaves the visibility untouched, so callers must check the result before reading its lists.
    int QueryVisibility(void*, uint32_t, Visibility&, const Frustum&) override { return kQueryFailed; }

    OcclusionBuffer* CreateOcclusionBuffer() override { return new NullKitBuffer; }
    void DestroyOcclusionBuffer(OcclusionBuffer* buffer) override { delete buffer; }
    // Hides nothing, since there is no occlusion to test against.
    bool IsBoxVisible(const OcclusionBuffer&, const float*, const float*) override { return true; }
};

NullKit gNullKit;
Kit* gInstalledKit = nullptr;
}

void ResetFrustum(Frustum& frustum)
{
    frustum = Frustum();
}

void AddFrustumPlane(Frustum& frustum, const float plane[4])
{
    // Also keeps the write below inside the array: with four planes stored, a fifth is ignored.
    if (frustum.extraPlaneCount >= kMaxExtraPlanes)
        return;
    std::memcpy(frustum.extraPlanes[frustum.extraPlaneCount++], plane, sizeof(float) * 4);
}

void SetFrustum(Frustum& frustum, const float worldToClip[16], const float eye[3])
{
    // Extra planes stay as they were; only ResetFrustum clears them.
    std::memcpy(frustum.worldToClip, worldToClip, sizeof(frustum.worldToClip));
    std::memcpy(frustum.eye, eye, sizeof(frustum.eye));
}

Kit& GetKit()
{
    return gInstalledKit != nullptr ? *gInstalledKit : gNullKit;
}

void SetKit(Kit* kit)
{
    // Only the pointer is kept and nothing is deleted, so the caller must keep the kit alive while
    // it is installed.
    gInstalledKit = kit;
}

Kit* GetInstalledKit()
{
    return gInstalledKit;
}
}
