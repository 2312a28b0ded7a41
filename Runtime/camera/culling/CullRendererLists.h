// Which entries of the five renderer lists a camera sees: against the culling planes only, or
// through the occlusion kit's query for the static list and its occlusion buffer for the rest.
// Both end in the same per-node test (layer, presence, pending removal, LOD, layer distance).
// Uses the culling records and the occlusion kit.
#pragma once

#include "Platform/OcclusionKit/OcclusionKit.h"
#include "Runtime/camera/culling/CullingParameters.h"

bool IsNodeVisibleForCamera(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters);
// Keeps, in place and in order, the indices whose node passes IsNodeVisibleForCamera.
void FilterVisibleNodes(VisibleIndexList& list, const SceneNode* nodes, const AABB* bounds,
                        const SceneCullingParameters& parameters);

// lists: one per source (kCullingSourceCount), sized by the caller or here.
void CullRendererListsByPlanes(const SceneCullingParameters& parameters, VisibleIndexList* lists);
// A failed kit query clears the parameters' occlusion flag and gives the plane result.
void CullRendererListsWithOcclusion(SceneCullingParameters& parameters, VisibleIndexList* lists,
                                    OcclusionVisibilityOutput* visibility);
void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionKit::Frustum& frustum);
