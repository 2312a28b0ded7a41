// Directional shadow cascades: the split distances of the shadowed part of the view and the fit
// of an orthographic light view to each cascade (close fit to the receivers, or stable fit
// around a bounding sphere of the slice, both snapped to whole texels), laid out in cells of
// one shadow map and drawn there. Uses the shadow map's drawing and the bounds geometry.
#pragma once

#include <vector>

#include "Runtime/camera/shadows/ShadowMap.h"

class RenderTexture;

struct ShadowCascade
{
    ShadowCascadeInfo info;
    Matrix4x4f lightToWorld;
    Matrix4x4f worldToLight;
    Matrix4x4f projection;
    Matrix4x4f worldToClip;
    Matrix4x4f worldToShadow;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
};

// Columns and rows of the cascade cells for a split count.
void GetCascadeLayout(int splitCount, int& columns, int& rows);
// Cascade k's cell of the map (x, y, width, height; inset one texel when it is the only one)
// and the crop that takes its texture coordinates into the cell.
void GetCascadeCell(int k, int splitCount, int mapWidth, int mapHeight, int viewport[4], Matrix4x4f& crop);

// Distances and fractions of the n + 1 split boundaries between near and far.
void CalculateShadowSplits(int count, float distances[5], float fractions[5], float nearPlane, float farPlane);
// The split fields of the context for a directional light seen by a perspective camera.
void DirectionalShadowSplits(ShadowPassContext& context);

// lightAxes: the light's x, y and z axes in world space.
void RenderDirectionalShadowCascades(ShadowPassContext& context, const CameraLight& cameraLight,
                                     const Vector3f lightAxes[3], const MinMaxAABB& receiverBounds,
                                     const MinMaxAABB& casterBounds, std::vector<ShadowCaster>& casters,
                                     const std::vector<ShadowCasterPart>& parts, RenderTexture& shadowMap,
                                     Matrix4x4f outMatrices[4]);
