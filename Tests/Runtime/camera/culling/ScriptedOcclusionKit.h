// An occlusion kit the tests script: its data has the given objects (user indices) and no
// gates; a query writes the given static indices, or fails; boxes pass the occlusion buffer
// unless their centre x lies at or beyond hiddenFromX; with a shadow query, it keeps what it is
// prepared with and answers the given static and dynamic casters. Installed for one test at a time, with
// a scene settings manager in its slot.
#pragma once

#include <algorithm>
#include <vector>

#include "Platform/OcclusionKit/OcclusionKit.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/culling/SceneSettings.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

// Plays the culling kit from plain public fields: a test fills in the answers, installs the kit
// through ScopedOcclusionKit, runs the culling code, then reads back the counters and the copies
// of what was passed in. The visibility query and both shadow queries fill the caller's list up to
// its capacity and drop the rest. Calls about gates, query set-up and the camera leave no trace.
// The scoped helpers below put the previous kit back and clear the scene's occlusion state when
// the test ends.
class ScriptedOcclusionKit : public OcclusionKit::Kit
{
public:
    std::vector<int> objectUserIndices;
    std::vector<int32_t> visibleStatics;
    bool failQueries = false;
    bool reportDeprecated = false;
    // The default is so large that any box of ordinary size passes until a test lowers it.
    float hiddenFromX = 1e30f;
    int queries = 0;
    uint32_t lastQueryFlags = 0;
    // Creation adds one and destruction takes one away, so zero at the end of a test means that as
    // many buffers were given back as were made.
    int buffersAlive = 0;
    bool hasShadowQuery = false;
    std::vector<int32_t> shadowStatics;
    std::vector<int32_t> shadowDynamics;
    // Six floats for each box, copied, so a test can check them after the caller's arrays are
    // gone.
    std::vector<float> preparedBoxes;
    std::vector<int32_t> preparedIndices;
    float preparedDirection[3] = {};

    OcclusionKit::Data* CreateData(const uint8_t*, size_t size, bool& deprecated) override
    {
        deprecated = reportDeprecated;
        // The bytes are not read: an empty block gives null and any other size gives new data,
        // even when it is reported as deprecated.
        return size != 0 ? new OcclusionKit::Data : nullptr;
    }
    void DestroyData(OcclusionKit::Data* data) override { delete data; }
    void SerializeData(const OcclusionKit::Data&, std::vector<uint8_t>& bytes) override { bytes = {1, 2, 3}; }
    int GetObjectCount(const OcclusionKit::Data&) override { return static_cast<int>(objectUserIndices.size()); }
    // There is no range check, so object must lie from 0 to GetObjectCount() - 1.
    int GetObjectUserIndex(const OcclusionKit::Data&, int object) override { return objectUserIndices[object]; }
    int GetGateCount(const OcclusionKit::Data&) override { return 0; }
    int GetGateUserIndex(const OcclusionKit::Data&, int) override { return -1; }
    size_t GetGateStateSize(const OcclusionKit::Data&) override { return 0; }
    int GetClusterCount(const OcclusionKit::Data&) override { return 4; }
    void InitQuery(void*, const OcclusionKit::Data&) override {}
    void SetGateState(void*, void*) override {}
    void SetGateOpen(void*, int, bool) override {}
    void SetCameraTransform(void*, const OcclusionKit::Frustum&) override {}
    int QueryVisibility(void*, uint32_t flags, OcclusionKit::Visibility& visibility,
                        const OcclusionKit::Frustum&) override
    {
        // Counted and noted before the failure check, so a query that fails still shows in both
        // fields.
        ++queries;
        lastQueryFlags = flags;
        // A failing query leaves the caller's list as it was, its count included.
        if (failQueries)
            return OcclusionKit::kQueryFailed;
        OcclusionKit::IndexList& list = *visibility.objects;
        list.count = 0;
        for (int32_t index : visibleStatics)
        {
            // Indices beyond the capacity are dropped without an error: with capacity 2 and
            // visibleStatics {4, 7, 9} the list holds 4 and 7, and the query still returns 0.
            if (list.count < list.capacity)
                list.indices[list.count++] = index;
        }
        return 0;
    }
    bool PrepareShadowCasterQuery(void*, const OcclusionKit::Data&, const OcclusionKit::Visibility&,
                                  const float lightDirection[3], const float* boxes, int boxCount,
                                  const int32_t* boxIndices) override
    {
        // Refusing comes before the copies, so the prepared fields keep what an earlier accepted
        // call left in them.
        if (!hasShadowQuery)
            return false;
        // Two boxes, for example, copy 12 floats and 2 indices; assign replaces the contents, so
        // the last accepted call is the one seen.
        preparedBoxes.assign(boxes, boxes + boxCount * 6);
        preparedIndices.assign(boxIndices, boxIndices + boxCount);
        std::copy(lightDirection, lightDirection + 3, preparedDirection);
        return true;
    }
    void QueryStaticShadowCasters(void*, OcclusionKit::IndexList& casters) override { Answer(shadowStatics, casters); }
    void QueryDynamicShadowCasters(void*, const float*, OcclusionKit::IndexList& casters) override
    {
        Answer(shadowDynamics, casters);
    }
    // Starts from a count of zero, so whatever the caller's list held before is replaced, not
    // added to.
    static void Answer(const std::vector<int32_t>& answer, OcclusionKit::IndexList& list)
    {
        list.count = 0;
        for (int32_t index : answer)
            if (list.count < list.capacity)
                list.indices[list.count++] = index;
    }
    OcclusionKit::OcclusionBuffer* CreateOcclusionBuffer() override
    {
        ++buffersAlive;
        return new OcclusionKit::OcclusionBuffer;
    }
    void DestroyOcclusionBuffer(OcclusionKit::OcclusionBuffer* buffer) override
    {
        --buffersAlive;
        delete buffer;
    }
    bool IsBoxVisible(const OcclusionKit::OcclusionBuffer&, const float minimum[3], const float maximum[3]) override
    {
        // The comparison is strict and looks at x alone: a box from x 4 to 6 has its centre at 5,
        // so it is hidden when hiddenFromX is 5 and visible when it is 5.5.
        return (minimum[0] + maximum[0]) * 0.5f < hiddenFromX;
    }
};

class ScopedOcclusionKit
{
public:
    // The installed kit is read in the initializer, before SetKit replaces it; read later, it
    // would be the test's own. The guard keeps bare pointers, so the given kit must outlive it.
    explicit ScopedOcclusionKit(OcclusionKit::Kit& kit) : m_Previous(OcclusionKit::GetInstalledKit())
    {
        OcclusionKit::SetKit(&kit);
    }
    ~ScopedOcclusionKit() { OcclusionKit::SetKit(m_Previous); }
    // A copy would put the previous kit back a second time, perhaps over one installed since.
    ScopedOcclusionKit(const ScopedOcclusionKit&) = delete;
    ScopedOcclusionKit& operator=(const ScopedOcclusionKit&) = delete;

private:
    OcclusionKit::Kit* m_Previous;
};

// A scene settings manager in slot 17 for one test; the scene forgets its data afterwards.
class ScopedSceneSettings : public ScopedManager<SceneSettings>
{
public:
    ScopedSceneSettings() : ScopedManager<SceneSettings>(kSceneSettingsSlot) {}
    ~ScopedSceneSettings()
    {
        // This body runs before the base class destructor, so the scene is cleared while the base
        // is still whole.
        GetRendererScene().BeginCameraRender();
        GetRendererScene().ClearOcclusionState();
    }
};
