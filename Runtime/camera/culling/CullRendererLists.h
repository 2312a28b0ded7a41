// Which entries of the five renderer lists a camera sees: against the culling planes only, or
// through the occlusion kit's query for the static list and its occlusion buffer for the rest;
// which of them cast a directional light's shadow into the view, through the kit's shadow query.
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
// The shadow casters of a directional light through the kit's shadow query: its static part
// into list 0, the other lists' boxes through its dynamic part, each answer back into its own
// list, then the node test on all five. Without a visibility result, occlusion data or a kit
// that answers the query, the plane result.
void CullShadowCastersWithOcclusion(SceneCullingParameters& parameters, const Vector3f& lightDirection,
                                    OcclusionVisibilityOutput* visibility, VisibleIndexList* lists);
void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionKit::Frustum& frustum);
