/*
 * Culls for one camera in two steps that share one CullResults. PrepareSceneCullingParameters
 * points the parameters at the node sources, sizes the output lists from their counts and works
 * out the LOD masks. CullScene then fills the lists, flattens them into visible records, sends the
 * notices that may run scripts and drops records whose renderers went away meanwhile. Records
 * follow source order, then list order, and the later steps count on that. The parameters hold raw
 * pointers into the scene and the results, so neither may move or resize that storage between the
 * two calls.
 */
#include "Runtime/camera/culling/SceneCulling.h"

#include <vector>

#include "Runtime/camera/culling/CullRendererLists.h"
#include "Runtime/camera/culling/IntermediateRendererList.h"
#include "Runtime/camera/culling/LODGroupManager.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/modules/ITerrainManager.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/textures/LightmapSettings.h"

namespace
{
SceneCullingHooks gSceneCullingHooks;

// Gives every list room for the case where all nodes of its source are visible. The sources must
// therefore have their final counts before this runs.
void CreateCullingOutput(const SceneCullingParameters& parameters, CullResults& results)
{
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        // The entries start uninitialised; only those below count mean anything, and count starts
        // at 0.
        results.visible[source].indices.resize_uninitialized(static_cast<size_t>(parameters.renderers[source].count));
        results.visible[source].count = 0;
    }
    if (parameters.occlusionData == nullptr)
        return;
    OcclusionKit::Kit& kit = OcclusionKit::GetKit();
    OcclusionVisibilityOutput* output = new OcclusionVisibilityOutput;
    VisibleIndexList& staticList = results.visible[kStaticSceneNodes];
    // The kit's object list shares the static list's storage instead of having its own, so that
    // list must not be resized while this output is in use.
    output->objects.indices = staticList.indices.data();
    output->objects.capacity = parameters.renderers[kStaticSceneNodes].count;
    output->buffer = kit.CreateOcclusionBuffer();
    output->clusterIndices.resize_initialized(static_cast<size_t>(kit.GetClusterCount(*parameters.occlusionData)));
    // Taken after the resize above, which may move the storage.
    output->clusters.indices = output->clusterIndices.data();
    output->clusters.capacity = static_cast<int32_t>(output->clusterIndices.size());
    output->visibility.objects = &output->objects;
    output->visibility.buffer = output->buffer;
    output->visibility.clusters = &output->clusters;
    results.occlusionVisibility = output;
}

// Runs before culling, so it tests the nodes of every source, visible or not. One renderer that
// needs forward rendering is enough to turn on per-object lights for the whole camera.
bool AnyRendererNeedsForward(const SceneCullingParameters& parameters)
{
    if (gSceneCullingHooks.needsForwardRendering == nullptr)
        return false;
    bool any = false;
    for (const RendererCullData& data : parameters.renderers)
    {
        for (int i = 0; i < data.count; ++i)
        {
            // A node waiting for its removal may name a renderer that is already gone.
            const SceneNode& node = data.nodes[i];
            if (node.renderer != nullptr && !node.removalPending &&
                gSceneCullingHooks.needsForwardRendering(*node.renderer))
                any = true;
        }
    }
    return any;
}

// Drops the records of renderers whose removal became pending while the scene was locked
// (a script destroyed them during the notices), so nothing reads a renderer that is gone;
// refreshes and copies the transform information of the rest.
void UpdateVisibleRenderers(const SceneCullingParameters& parameters, CullResults& results)
{
    // Compacts in place with two cursors: record walks all old records across the sources, kept
    // counts the survivors. If a list holds 4, 9, 12 and node 9 is pending, it becomes 4, 12 with
    // count 2, and the third record moves into the second place. Since kept never passes record,
    // no record is overwritten before it is read.
    size_t record = 0, kept = 0;
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        VisibleIndexList& list = results.visible[source];
        int keptInList = 0;
        for (int i = 0; i < list.count; ++i, ++record)
        {
            const int32_t index = list.indices[i];
            // The loop header still advances record here, which keeps the records aligned with the
            // indices after a drop.
            if (data.nodes[index].removalPending)
                continue;
            list.indices[keptInList++] = index;
            VisibleNode& node = results.nodes[kept++];
            node = results.nodes[record];
            BaseRenderer& renderer = *node.renderer;
            // A script may have moved the renderer in its notice, after the culling test, so the
            // copied information can be newer than the bounds that passed the test.
            if (renderer.IsTransformDirty() || renderer.IsBoundsDirty())
                renderer.RefreshTransformInfo();
            node.transformInfo = renderer.GetTransformInfo();
        }
        list.count = keptInList;
    }
    results.nodes.resize_uninitialized(kept);
}

void InvokeOnWillRenderObject(const std::vector<InstanceID>& renderers)
{
    // By id: a script may destroy a renderer still to be called.
    RendererScene& scene = GetRendererScene();
    // The visible lists hold node indices, and the parameters point into the node arrays. The lock
    // makes removals wait and refuses additions, so both stay valid while scripts run.
    scene.SetLocked(true);
    for (InstanceID instanceID : renderers)
    {
        // Gives null for a renderer that an earlier callback destroyed, which is then passed over.
        if (Renderer* renderer = DereferencePPtr<Renderer>(instanceID))
        {
            MessageData data;
            renderer->SendMessageAny(kOnWillRenderObject, data);
        }
    }
    scene.SetLocked(false);
}
}

void SetSceneCullingHooks(const SceneCullingHooks& hooks)
{
    gSceneCullingHooks = hooks;
}

const SceneCullingHooks& GetSceneCullingHooks()
{
    return gSceneCullingHooks;
}

void PrepareSceneCullingParameters(const CullRequest& request, int renderingPath, CullResults& results,
                                   const IntermediateRendererList* cameraIntermediateRenderers)
{
    SceneCullingParameters& parameters = results.sceneCullParameters;
    RendererScene& scene = GetRendererScene();
    parameters.occlusionData = nullptr;
    parameters.occlusionCompanion = nullptr;
    // Without the flag both pointers stay null, which also turns off useOcclusionCulling and the
    // query below.
    if (request.flags & kCullWantsOcclusion)
    {
        parameters.occlusionData = scene.GetOcclusionData();
        parameters.occlusionCompanion = scene.GetOcclusionCompanion();
    }

    const int staticCount = scene.GetStaticCount();
    // The scene keeps its static nodes first, and the dynamic source starts right behind them.
    // Indices are relative to their source: with 100 static nodes, scene handle 103 is index 3 of
    // the dynamic source.
    parameters.renderers[kStaticSceneNodes] = {scene.GetBounds(), scene.GetNodes(), staticCount};
    parameters.renderers[kDynamicSceneNodes] = {scene.GetDynamicBounds(), scene.GetDynamicNodes(),
                                                scene.GetDynamicCount()};
    const IntermediateRendererList& sceneIntermediate = scene.GetIntermediateRenderers();
    parameters.renderers[kSceneIntermediateRenderers] = {sceneIntermediate.GetBounds(), sceneIntermediate.GetNodes(),
                                                         sceneIntermediate.GetCount()};
    parameters.renderers[kCameraIntermediateRenderers] = RendererCullData();
    if (cameraIntermediateRenderers != nullptr)
        parameters.renderers[kCameraIntermediateRenderers] = {cameraIntermediateRenderers->GetBounds(),
                                                              cameraIntermediateRenderers->GetNodes(),
                                                              cameraIntermediateRenderers->GetCount()};
    // The terrain module adds the trees it draws as meshes for this camera.
    results.terrainNodes.resize_uninitialized(0);
    results.terrainBounds.resize_uninitialized(0);
    if (ITerrainManager* terrains = GetITerrainManager())
        terrains->CollectTreeRenderers(results.terrainNodes, results.terrainBounds);
    // The pointers are taken only once the trees are collected, because adding entries can move
    // the arrays.
    parameters.renderers[kTerrainRenderers] = {results.terrainBounds.data(), results.terrainNodes.data(),
                                               static_cast<int>(results.terrainBounds.size())};

    // Needs the counts of all sources and the occlusion data, so it comes after both are set.
    CreateCullingOutput(parameters, results);

    parameters.useOcclusionCulling = parameters.occlusionData != nullptr || parameters.occlusionCompanion != nullptr;
    parameters.cullResults = &results;
    parameters.occlusionQuery = parameters.useOcclusionCulling ? scene.GetOcclusionQuery() : nullptr;
    parameters.occlusionQueryInput = request.occlusionQueryInput;
    parameters.occlusionQueryFlags = request.occlusionQueryFlags;
    parameters.needsLightCulling = (request.flags & kCullWantsLights) != 0;

    switch (renderingPath)
    {
    case kRenderPathForward:
    {
        // Lightmapped casters shadow only the near dual lightmap's real-time part.
        const auto* lightmaps = static_cast<const LightmapSettings*>(GetManagerFromContext(kLightmapSettingsSlot));
        // Missing lightmap settings count as no dual lightmaps, so lightmapped casters are skipped
        // then too.
        parameters.skipLightmappedShadowCasters = lightmaps == nullptr || !lightmaps->UseDualLightmapsInForward();
        parameters.needsPerObjectLights = true;
        break;
    }
    case kRenderPathDeferred:
        parameters.skipLightmappedShadowCasters = false;
        // Reads the sources set above; without the forward hook the answer is false.
        parameters.needsPerObjectLights = AnyRendererNeedsForward(parameters);
        break;
    default:
        parameters.skipLightmappedShadowCasters = false;
        parameters.needsPerObjectLights = true;
        break;
    }
    parameters.renderPath = renderingPath;

    const LODGroupManager& lods = GetLODGroupManager();
    // One mask and one fade per LOD group, sized before their addresses go to the calculation and
    // into the parameters.
    results.lodMasks.resize_initialized(static_cast<size_t>(lods.GetGroupCount()));
    results.lodFades.resize_initialized(static_cast<size_t>(lods.GetGroupCount()));
    lods.CalculateLODMasks(parameters, results.lodMasks.data(), results.lodFades.data());
    parameters.lodMasks = results.lodMasks.data();
    parameters.lodMaskCount = lods.GetGroupCount();
}

void CullScene(SceneCullingParameters& parameters, CullResults& results)
{
    if (parameters.useOcclusionCulling)
        CullRendererListsWithOcclusion(parameters, results.visible, results.occlusionVisibility);
    else
        CullRendererListsByPlanes(parameters, results.visible);

    std::vector<InstanceID>& willRenderObject = results.willRenderObject;
    willRenderObject.clear();
    // Emptied first, since the loop below appends and the results may hold an earlier run's
    // records.
    results.nodes.resize_uninitialized(0);
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        const VisibleIndexList& list = results.visible[source];
        for (int i = 0; i < list.count; ++i)
        {
            // The index is looked up in its own source's nodes; it is not a scene handle, except
            // in the static source, which starts at node 0.
            const SceneNode& node = data.nodes[list.indices[i]];
            if (node.needsOnWillRenderObject)
            {
                // Nodes may hold a BaseRenderer that is not a Renderer; such a one gets no script
                // call but still gets its visible record.
                if (Renderer* renderer = dynamic_cast<Renderer*>(node.renderer))
                    willRenderObject.push_back(renderer->GetInstanceID());
            }
            // The transform information is left for UpdateVisibleRenderers, which copies it after
            // the scripts have run.
            VisibleNode visible;
            visible.renderer = node.renderer;
            visible.lodFade = 0.0f;
            results.nodes.push_back(visible);
        }
    }

    GetRendererScene().NotifyBecameVisible(results);
    if (!willRenderObject.empty())
        InvokeOnWillRenderObject(willRenderObject);
    // Runs even when no script was called, because it is also the step that fills in each record's
    // transform information.
    UpdateVisibleRenderers(parameters, results);

    // Last, so that the per-renderer light lists index the final visible records (a script's
    // "OnWillRenderObject" may still drop renderers) and read their updated bounds.
    if (parameters.needsLightCulling && gSceneCullingHooks.cullLights != nullptr)
        gSceneCullingHooks.cullLights(results);
}
