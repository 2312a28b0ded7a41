// Camera light culling: PrepareLightCullingContext fills the culling context from a camera,
// CullCameraLights walks the LightList, drops lights that cannot contribute, culls spot and
// point lights against the culling planes (fading those just outside), picks the main
// directional light and fills the camera's CameraLights. CullPerObjectLights, installed as
// the scene culling's light step, then lists per visible renderer the lights that reach it.
// Uses the camera, the lights and the bounds geometry.
#pragma once

#include "Runtime/camera/culling/CameraLights.h"
#include "Runtime/core/math/Vector4.h"

class Camera;
class Light;
class Shader;
struct CullResults;
struct SceneCullingParameters;

void PrepareLightCullingContext(const Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                                int replacementTag, bool hasReplacementTag, const SceneCullingParameters* sceneCulling,
                                LightCullingContext& context);
float ShadowSphereForwardFactor(const Camera& camera);
// Whether a shadow sphere is used; radius is replaced when it is.
bool ComputeShadowSphere(const Camera& camera, const Vector3f& viewDirection, Vector3f& centre, float& radius);
bool IsWithinShadowRange(const LightCullingContext& context, const AABB& bounds);
// The shadow fade vector (1 - strength, far / range, fade scale, fade offset) and its centre
// (the shadow sphere's, else the camera's, with the sphere flag last); whether a sphere is used.
bool ComputeShadowFadeParams(const Camera& camera, float strength, Vector4f& fade, Vector4f& fadeCentre);
// The light volume's rectangle in viewport units; false when nothing of it is in front.
bool ComputeLightScreenRect(const LightCullingContext& context, const Light& light, Rectf& rect);
void CullCameraLights(const SceneCullingParameters& sceneCulling, const LightCullingContext& context,
                      CameraLights& lights);

// Lists the on-screen lights within shadow distance that cast shadows (none when the quality
// level has shadows off) and points each one's record at its entry.
void MarkShadowedLights(CullResults& results);
// The scene culling's light step: the context, the visible lights and the per-renderer lists.
void CullPerObjectLights(CullResults& results);
// Installs CullPerObjectLights into the scene culling (the render settings' class initialisation).
void InstallLightCulling();
