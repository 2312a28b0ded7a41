// Members of Camera, Light, Renderer, MeshRenderer, SkinnedMeshRenderer, LineRenderer, TrailRenderer, TextMesh,
// SpriteRenderer, MeshFilter, the settings,
// Graphics and the legacy particle.
#include "ScriptEngine/Rendering.h"

#include "Platform/ScriptRuntime/InternalCalls/CameraCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GraphicsCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/LightCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/LineRendererCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/MeshFilterCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/SkinnedMeshRendererCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/QualitySettingsCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RenderSettingsCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RendererCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/SpriteRendererCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TextMeshCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TrailRendererCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace CameraCalls = InternalCalls::Camera;

// Binds cameras, renderers, lights, meshes, text, sprites and global render settings to the script
// runtime, and forwards their members to the engine. Each type has a member list that makes its
// methods visible to scripts, followed by thin methods that pass the object and arguments to
// CallEngine. No property is cached on this side, so the engine holds the state and every read
// asks it again. Small values return directly, while most structures are written into a local that
// the method then returns. Particle and the texture drawing arguments differ in that their own
// fields are registered as well.
SCRIPT_MEMBERS(Camera)
{
    SCRIPT_METHOD(get_fieldOfView);
    SCRIPT_METHOD(set_fieldOfView);
    SCRIPT_METHOD(get_nearClipPlane);
    SCRIPT_METHOD(set_nearClipPlane);
    SCRIPT_METHOD(get_farClipPlane);
    SCRIPT_METHOD(set_farClipPlane);
    SCRIPT_METHOD(get_orthographicSize);
    SCRIPT_METHOD(set_orthographicSize);
    SCRIPT_METHOD(get_orthographic);
    SCRIPT_METHOD(set_orthographic);
    SCRIPT_METHOD(get_isOrthoGraphic);
    SCRIPT_METHOD(get_transparencySortMode);
    SCRIPT_METHOD(set_transparencySortMode);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_aspect);
    SCRIPT_METHOD(set_aspect);
    SCRIPT_METHOD(get_cullingMask);
    SCRIPT_METHOD(set_cullingMask);
    SCRIPT_METHOD(get_eventMask);
    SCRIPT_METHOD(set_eventMask);
    SCRIPT_METHOD(get_clearFlags);
    SCRIPT_METHOD(set_clearFlags);
    // Only the setter is listed, so scripts can't read the background colour back through this
    // binding.
    SCRIPT_METHOD(set_backgroundColor);
    SCRIPT_METHOD(get_rect);
    SCRIPT_METHOD(set_rect);
    // The vader rectangle, its width and height, and the target texture are listed with getters
    // alone.
    SCRIPT_METHOD(get_vaderRect);
    SCRIPT_METHOD(get_vaderWidth);
    SCRIPT_METHOD(get_vaderHeight);
    SCRIPT_METHOD(get_targetTexture);
    SCRIPT_METHOD(get_projectionMatrix);
    SCRIPT_METHOD(set_projectionMatrix);
    SCRIPT_METHOD(ResetProjectionMatrix);
    SCRIPT_METHOD(WorldToScreenPoint);
    SCRIPT_METHOD(WorldToViewportPoint);
    SCRIPT_METHOD(ViewportToWorldPoint);
    SCRIPT_METHOD(ScreenToWorldPoint);
    SCRIPT_METHOD(ScreenToViewportPoint);
    // RectTransformUtility builds its screen rays through this method when it has a camera,
    // passing the 2D point with z at 0.
    SCRIPT_METHOD(ScreenPointToRay);
    SCRIPT_METHOD(get_main);
    SCRIPT_METHOD(get_current);
    SCRIPT_METHOD(get_allCameras);
    SCRIPT_METHOD(get_allCamerasCount);
    SCRIPT_METHOD(GetAllCameras);
    // These statics are registered beside the instance methods and take the camera as an explicit
    // first argument, so their script signatures differ from those of the methods named alike.
    SCRIPT_METHOD(INTERNAL_CALL_ResetProjectionMatrix);
    SCRIPT_METHOD(INTERNAL_CALL_WorldToScreenPoint);
    SCRIPT_METHOD(INTERNAL_CALL_WorldToViewportPoint);
    SCRIPT_METHOD(INTERNAL_CALL_ViewportToWorldPoint);
    SCRIPT_METHOD(INTERNAL_CALL_ScreenToWorldPoint);
    SCRIPT_METHOD(INTERNAL_CALL_ScreenToViewportPoint);
    SCRIPT_METHOD(INTERNAL_CALL_ScreenPointToRay);
}

// The pattern for simple properties: the template argument picks the engine call and this goes
// first. Nothing is range-checked or remembered here, so a value read after a set is whatever the
// engine reports, not necessarily the number passed in.
float Camera::get_fieldOfView() { return CallEngine<CameraCalls::get_fieldOfView>(this); }
void Camera::set_fieldOfView(float value) { CallEngine<CameraCalls::set_fieldOfView>(this, value); }
float Camera::get_nearClipPlane() { return CallEngine<CameraCalls::get_nearClipPlane>(this); }
void Camera::set_nearClipPlane(float value) { CallEngine<CameraCalls::set_nearClipPlane>(this, value); }
float Camera::get_farClipPlane() { return CallEngine<CameraCalls::get_farClipPlane>(this); }
void Camera::set_farClipPlane(float value) { CallEngine<CameraCalls::set_farClipPlane>(this, value); }
float Camera::get_orthographicSize() { return CallEngine<CameraCalls::get_orthographicSize>(this); }
void Camera::set_orthographicSize(float value) { CallEngine<CameraCalls::set_orthographicSize>(this, value); }
bool Camera::get_orthographic() { return CallEngine<CameraCalls::get_orthographic>(this); }
void Camera::set_orthographic(bool value) { CallEngine<CameraCalls::set_orthographic>(this, value); }

TransparencySortMode Camera::get_transparencySortMode()
{
    // The second template argument names the type handed back to the script side, here an enum.
    // Getters of plain numbers and flags leave it out.
    return CallEngine<CameraCalls::get_transparencySortMode, TransparencySortMode>(this);
}

void Camera::set_transparencySortMode(TransparencySortMode value)
{
    CallEngine<CameraCalls::set_transparencySortMode>(this, value);
}

float Camera::get_depth() { return CallEngine<CameraCalls::get_depth>(this); }
void Camera::set_depth(float value) { CallEngine<CameraCalls::set_depth>(this, value); }
float Camera::get_aspect() { return CallEngine<CameraCalls::get_aspect>(this); }
void Camera::set_aspect(float value) { CallEngine<CameraCalls::set_aspect>(this, value); }
// Masks travel as a signed int32_t, so the sign bit is just one more mask bit: a value of -1
// carries all 32 bits set.
int32_t Camera::get_cullingMask() { return CallEngine<CameraCalls::get_cullingMask>(this); }
void Camera::set_cullingMask(int32_t value) { CallEngine<CameraCalls::set_cullingMask>(this, value); }
int32_t Camera::get_eventMask() { return CallEngine<CameraCalls::get_eventMask>(this); }
void Camera::set_eventMask(int32_t value) { CallEngine<CameraCalls::set_eventMask>(this, value); }

CameraClearFlags Camera::get_clearFlags()
{
    return CallEngine<CameraCalls::get_clearFlags, CameraClearFlags>(this);
}

void Camera::set_clearFlags(CameraClearFlags value)
{
    CallEngine<CameraCalls::set_clearFlags>(this, value);
}

void Camera::set_backgroundColor(Color value)
{
    // The colour is passed as the value itself, whereas the colour setters of TextMesh,
    // SpriteRenderer and Light pass an address. The form has to follow the parameter of each
    // engine call, so these lines can't be copied between types unchanged.
    CallEngine<CameraCalls::INTERNAL_set_backgroundColor>(this, value);
}

Rect Camera::get_rect()
{
    // A structure comes back through a pointer: the local starts value-initialised, the engine
    // writes into it, and the copy is returned. Changing the returned rectangle therefore doesn't
    // affect the camera until it is given to set_rect.
    Rect value{};
    CallEngine<CameraCalls::INTERNAL_get_rect>(this, &value);
    return value;
}

void Camera::set_rect(Rect value)
{
    // Replaces the whole rectangle. To move one side, read it with get_rect, change the copy and
    // pass that back.
    CallEngine<CameraCalls::INTERNAL_set_rect>(this, value);
}

Rect Camera::get_vaderRect()
{
    Rect value{};
    CallEngine<CameraCalls::INTERNAL_get_vaderRect>(this, &value);
    return value;
}

// Width and height are separate engine calls returning floats, so code that needs all the values
// together does better to take get_vaderRect once.
float Camera::get_vaderWidth() { return CallEngine<CameraCalls::get_vaderWidth>(this); }
float Camera::get_vaderHeight() { return CallEngine<CameraCalls::get_vaderHeight>(this); }

RenderTexture* Camera::get_targetTexture()
{
    // The explicit result type turns the engine's answer into the script class pointer, as with
    // the other getters here that return script objects such as Material and Mesh.
    return CallEngine<CameraCalls::get_targetTexture, RenderTexture*>(this);
}

Matrix4x4 Camera::get_projectionMatrix()
{
    // Returned as a copy, like the rectangles, so editing an element changes nothing on the camera
    // until set_projectionMatrix is called with the edited matrix.
    Matrix4x4 value{};
    CallEngine<CameraCalls::INTERNAL_get_projectionMatrix>(this, &value);
    return value;
}

void Camera::set_projectionMatrix(Matrix4x4 value)
{
    CallEngine<CameraCalls::INTERNAL_set_projectionMatrix>(this, value);
}

void Camera::INTERNAL_CALL_ResetProjectionMatrix(Camera* self)
{
    // Static, so the camera arrives as self rather than this and is forwarded as the first
    // argument.
    CallEngine<CameraCalls::INTERNAL_CALL_ResetProjectionMatrix>(self);
}

Vector3 Camera::INTERNAL_CALL_WorldToScreenPoint(Camera* self, const Vector3& position)
{
    // The input is only read and the result is built in a separate local, so a caller may assign
    // the result to the very variable it passed as position. The other point conversions below
    // work the same way.
    Vector3 value{};
    CallEngine<CameraCalls::INTERNAL_CALL_WorldToScreenPoint>(self, position, &value);
    return value;
}

Vector3 Camera::INTERNAL_CALL_WorldToViewportPoint(Camera* self, const Vector3& position)
{
    Vector3 value{};
    CallEngine<CameraCalls::INTERNAL_CALL_WorldToViewportPoint>(self, position, &value);
    return value;
}

Vector3 Camera::INTERNAL_CALL_ViewportToWorldPoint(Camera* self, const Vector3& position)
{
    Vector3 value{};
    CallEngine<CameraCalls::INTERNAL_CALL_ViewportToWorldPoint>(self, position, &value);
    return value;
}

Vector3 Camera::INTERNAL_CALL_ScreenToWorldPoint(Camera* self, const Vector3& position)
{
    Vector3 value{};
    CallEngine<CameraCalls::INTERNAL_CALL_ScreenToWorldPoint>(self, position, &value);
    return value;
}

Vector3 Camera::INTERNAL_CALL_ScreenToViewportPoint(Camera* self, const Vector3& position)
{
    Vector3 value{};
    CallEngine<CameraCalls::INTERNAL_CALL_ScreenToViewportPoint>(self, position, &value);
    return value;
}

Ray Camera::INTERNAL_CALL_ScreenPointToRay(Camera* self, const Vector3& position)
{
    // Same shape as the point conversions, except that the engine fills a whole Ray, origin and
    // direction together.
    Ray value{};
    CallEngine<CameraCalls::INTERNAL_CALL_ScreenPointToRay>(self, position, &value);
    return value;
}

// Static lookups with no object argument. The engine is asked on each call, so code that needs the
// same camera throughout should keep the pointer in a local.
Camera* Camera::get_main() { return CallEngine<CameraCalls::get_main, Camera*>(); }
Camera* Camera::get_current() { return CallEngine<CameraCalls::get_current, Camera*>(); }

ScriptArrayOf<Camera*>* Camera::get_allCameras()
{
    // Takes no array from the caller; the engine supplies one. GetAllCameras is the variant for
    // callers who want to reuse their own.
    return CallEngine<CameraCalls::get_allCameras, ScriptArrayOf<Camera*>*>();
}

int32_t Camera::get_allCamerasCount() { return CallEngine<CameraCalls::get_allCamerasCount>(); }

int32_t Camera::GetAllCameras(ScriptArrayOf<Camera*>* cameras)
{
    // The caller owns the array, and get_allCamerasCount gives the number to size it by. The
    // returned count, rather than the array's length, tells how much of it to read.
    return CallEngine<CameraCalls::GetAllCameras>(cameras);
}

SCRIPT_MEMBERS(Renderer)
{
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(set_material);
    SCRIPT_METHOD(get_sharedMaterial);
    SCRIPT_METHOD(set_sharedMaterial);
    SCRIPT_METHOD(get_materials);
    SCRIPT_METHOD(set_materials);
    SCRIPT_METHOD(get_sharedMaterials);
    SCRIPT_METHOD(set_sharedMaterials);
    SCRIPT_METHOD(get_bounds);
    SCRIPT_METHOD(get_lightmapTilingOffset);
    SCRIPT_METHOD(get_isVisible);
    // The sorting layer is written by name but read by ID, so a script can't read back the string
    // it set through these members.
    SCRIPT_METHOD(set_sortingLayerName);
    SCRIPT_METHOD(get_sortingLayerID);
    SCRIPT_METHOD(get_sortingOrder);
    SCRIPT_METHOD(set_sortingOrder);
}

namespace RendererCalls = InternalCalls::Renderer;

bool Renderer::get_enabled() { return CallEngine<RendererCalls::get_enabled>(this); }
void Renderer::set_enabled(bool value) { CallEngine<RendererCalls::set_enabled>(this, value); }
// The material and sharedMaterial pairs, and their array forms, go to separate engine calls. Keep
// them apart: sending one through the other would change which call a script reaches.
Material* Renderer::get_material() { return CallEngine<RendererCalls::get_material, Material*>(this); }
void Renderer::set_material(Material* value) { CallEngine<RendererCalls::set_material>(this, value); }
Material* Renderer::get_sharedMaterial() { return CallEngine<RendererCalls::get_sharedMaterial, Material*>(this); }
void Renderer::set_sharedMaterial(Material* value) { CallEngine<RendererCalls::set_sharedMaterial>(this, value); }

ScriptArrayOf<Material*>* Renderer::get_materials()
{
    // The element type is spelled out in the result so that scripts receive a typed array. It is
    // passed through as it comes, with no copying or filtering here.
    return CallEngine<RendererCalls::get_materials, ScriptArrayOf<Material*>*>(this);
}

void Renderer::set_materials(ScriptArrayOf<Material*>* value)
{
    CallEngine<RendererCalls::set_materials>(this, value);
}

ScriptArrayOf<Material*>* Renderer::get_sharedMaterials()
{
    return CallEngine<RendererCalls::get_sharedMaterials, ScriptArrayOf<Material*>*>(this);
}

void Renderer::set_sharedMaterials(ScriptArrayOf<Material*>* value)
{
    CallEngine<RendererCalls::set_sharedMaterials>(this, value);
}

// Unlike most structures in these bindings, the bounds are the call's return value, so no local is
// needed.
Bounds Renderer::get_bounds() { return CallEngine<RendererCalls::get_bounds, Bounds>(this); }

Vector4 Renderer::get_lightmapTilingOffset()
{
    Vector4 value{};
    // The local is passed without an address-of, since this call fills a reference where the
    // camera getters fill a pointer.
    CallEngine<RendererCalls::INTERNAL_get_lightmapTilingOffset>(this, value);
    return value;
}

bool Renderer::get_isVisible() { return CallEngine<RendererCalls::get_isVisible>(this); }
void Renderer::set_sortingLayerName(ScriptString* value) { CallEngine<RendererCalls::set_sortingLayerName>(this, value); }
int32_t Renderer::get_sortingLayerID() { return CallEngine<RendererCalls::get_sortingLayerID>(this); }
int32_t Renderer::get_sortingOrder() { return CallEngine<RendererCalls::get_sortingOrder>(this); }
void Renderer::set_sortingOrder(int32_t value) { CallEngine<RendererCalls::set_sortingOrder>(this, value); }

// The list is empty because this type adds no script members of its own.
SCRIPT_MEMBERS(MeshRenderer) {}

// Offers the shared mesh alone, while MeshFilter has both mesh and sharedMesh.
SCRIPT_MEMBERS(SkinnedMeshRenderer)
{
    SCRIPT_METHOD(get_sharedMesh);
    SCRIPT_METHOD(set_sharedMesh);
}

Mesh* SkinnedMeshRenderer::get_sharedMesh()
{
    return CallEngine<InternalCalls::SkinnedMeshRenderer::get_sharedMesh, Mesh*>(this);
}

void SkinnedMeshRenderer::set_sharedMesh(Mesh* value)
{
    CallEngine<InternalCalls::SkinnedMeshRenderer::set_sharedMesh>(this, value);
}

SCRIPT_MEMBERS(LineRenderer)
{
    // SetPosition addresses a vertex by index, so the count is set first: for three points,
    // SetVertexCount(3) and then SetPosition with 0, 1 and 2.
    SCRIPT_METHOD(SetVertexCount);
    SCRIPT_METHOD(SetPosition);
}

void LineRenderer::SetVertexCount(int32_t count)
{
    CallEngine<InternalCalls::LineRenderer::INTERNAL_CALL_SetVertexCount>(this, count);
}

void LineRenderer::SetPosition(int32_t index, Vector3 position)
{
    // The address is that of this method's own by-value parameter, so it is valid only until the
    // call returns.
    CallEngine<InternalCalls::LineRenderer::INTERNAL_CALL_SetPosition>(this, index, &position);
}

SCRIPT_MEMBERS(TrailRenderer)
{
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(set_time);
}

float TrailRenderer::get_time()
{
    return CallEngine<InternalCalls::TrailRenderer::get_time>(this);
}

void TrailRenderer::set_time(float value)
{
    CallEngine<InternalCalls::TrailRenderer::set_time>(this, value);
}

SCRIPT_MEMBERS(TextMesh)
{
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
}

ScriptString* TextMesh::get_text()
{
    // No result type is named because the engine call already yields a ScriptString pointer.
    return CallEngine<InternalCalls::TextMesh::get_text>(this);
}

void TextMesh::set_text(ScriptString* value)
{
    CallEngine<InternalCalls::TextMesh::set_text>(this, value);
}

Color TextMesh::get_color()
{
    // The colour is a copy, so changing only its alpha takes three steps: get it, edit the copy,
    // then pass it to set_color.
    Color value{};
    CallEngine<InternalCalls::TextMesh::INTERNAL_get_color>(this, &value);
    return value;
}

void TextMesh::set_color(Color value)
{
    CallEngine<InternalCalls::TextMesh::INTERNAL_set_color>(this, &value);
}

SCRIPT_MEMBERS(SpriteRenderer)
{
    // The sprite can be set but not read through this list, while the colour goes both ways.
    SCRIPT_METHOD(set_sprite);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
}

namespace SpriteRendererCalls = InternalCalls::SpriteRenderer;

// The engine call is spelled with INTERNAL at the end, unlike the INTERNAL_ prefix of the colour
// calls below, and the name has to match exactly.
void SpriteRenderer::set_sprite(Sprite* value) { CallEngine<SpriteRendererCalls::SetSprite_INTERNAL>(this, value); }

Color SpriteRenderer::get_color()
{
    Color value{};
    CallEngine<SpriteRendererCalls::INTERNAL_get_color>(this, &value);
    return value;
}

void SpriteRenderer::set_color(Color value) { CallEngine<SpriteRendererCalls::INTERNAL_set_color>(this, &value); }

SCRIPT_MEMBERS(MeshFilter)
{
    SCRIPT_METHOD(get_mesh);
    SCRIPT_METHOD(set_mesh);
    SCRIPT_METHOD(get_sharedMesh);
    SCRIPT_METHOD(set_sharedMesh);
}

// As with materials, mesh and sharedMesh are distinct engine calls and not two names for one
// value.
Mesh* MeshFilter::get_mesh() { return CallEngine<InternalCalls::MeshFilter::get_mesh, Mesh*>(this); }
void MeshFilter::set_mesh(Mesh* value) { CallEngine<InternalCalls::MeshFilter::set_mesh>(this, value); }
Mesh* MeshFilter::get_sharedMesh() { return CallEngine<InternalCalls::MeshFilter::get_sharedMesh, Mesh*>(this); }
void MeshFilter::set_sharedMesh(Mesh* value) { CallEngine<InternalCalls::MeshFilter::set_sharedMesh>(this, value); }
}

namespace RevazErevav
{
// Every member is a static setter, so the settings are global rather than tied to an object, and a
// script that wants to restore an earlier value has to remember it itself.
SCRIPT_MEMBERS(RenderSettings)
{
    SCRIPT_METHOD(set_fog);
    SCRIPT_METHOD(set_fogColor);
    SCRIPT_METHOD(set_fogDensity);
    SCRIPT_METHOD(set_ambientLight);
    SCRIPT_METHOD(set_haloStrength);
    SCRIPT_METHOD(set_flareStrength);
    SCRIPT_METHOD(set_skybox);
}

void RenderSettings::set_fog(bool value) { CallEngine<InternalCalls::RenderSettings::set_fog>(value); }
// Colours go by address and are read during the call, while the flag and the float strengths go by
// value.
void RenderSettings::set_fogColor(Color value) { CallEngine<InternalCalls::RenderSettings::INTERNAL_set_fogColor>(&value); }
void RenderSettings::set_fogDensity(float value) { CallEngine<InternalCalls::RenderSettings::set_fogDensity>(value); }

void RenderSettings::set_ambientLight(Color value)
{
    CallEngine<InternalCalls::RenderSettings::INTERNAL_set_ambientLight>(&value);
}

void RenderSettings::set_haloStrength(float value) { CallEngine<InternalCalls::RenderSettings::set_haloStrength>(value); }
void RenderSettings::set_flareStrength(float value) { CallEngine<InternalCalls::RenderSettings::set_flareStrength>(value); }
void RenderSettings::set_skybox(Material* value) { CallEngine<InternalCalls::RenderSettings::set_skybox>(value); }

SCRIPT_MEMBERS(QualitySettings)
{
    SCRIPT_METHOD(get_activeColorSpace);
}

// Read-only for scripts, and static, since the setting belongs to no object. The result type
// converts the engine's answer to the ColorSpace enum.
ColorSpace QualitySettings::get_activeColorSpace()
{
    return CallEngine<InternalCalls::QualitySettings::get_activeColorSpace, ColorSpace>();
}

// Has no members of its own to list; scripts use a flare as a handle to pass to Light::set_flare.
SCRIPT_MEMBERS(Flare) {}

SCRIPT_MEMBERS(Light)
{
    // Colour is the only light property listed with a getter. Type, intensity, shadow strength,
    // range, spot angle, cookie and flare are write-only from scripts.
    SCRIPT_METHOD(set_type);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(set_intensity);
    SCRIPT_METHOD(set_shadowStrength);
    SCRIPT_METHOD(set_range);
    SCRIPT_METHOD(set_spotAngle);
    SCRIPT_METHOD(set_cookie);
    SCRIPT_METHOD(set_flare);
}

// The enum is handed over as it is, without a cast or a range check on this side.
void Light::set_type(LightType value) { CallEngine<InternalCalls::Light::set_type>(this, value); }

Color Light::get_color()
{
    Color value{};
    CallEngine<InternalCalls::Light::INTERNAL_get_color>(this, &value);
    return value;
}

// Passes the address of the by-value parameter, so the caller's own colour can't be altered by the
// call.
void Light::set_color(Color value) { CallEngine<InternalCalls::Light::INTERNAL_set_color>(this, &value); }
void Light::set_intensity(float value) { CallEngine<InternalCalls::Light::set_intensity>(this, value); }
void Light::set_shadowStrength(float value) { CallEngine<InternalCalls::Light::set_shadowStrength>(this, value); }
void Light::set_range(float value) { CallEngine<InternalCalls::Light::set_range>(this, value); }
void Light::set_spotAngle(float value) { CallEngine<InternalCalls::Light::set_spotAngle>(this, value); }
void Light::set_cookie(Texture* value) { CallEngine<InternalCalls::Light::set_cookie>(this, value); }
void Light::set_flare(Flare* value) { CallEngine<InternalCalls::Light::set_flare>(this, value); }

SCRIPT_MEMBERS(Particle)
{
    // The eight fields are registered as private, and each has a public get and set pair below,
    // which is the way scripts reach them. A new field needs its own entry as well as its
    // accessors.
    SCRIPT_FIELD(m_Position).Private();
    SCRIPT_FIELD(m_Velocity).Private();
    SCRIPT_FIELD(m_Size).Private();
    SCRIPT_FIELD(m_Rotation).Private();
    SCRIPT_FIELD(m_AngularVelocity).Private();
    SCRIPT_FIELD(m_Energy).Private();
    SCRIPT_FIELD(m_StartEnergy).Private();
    SCRIPT_FIELD(m_Color).Private();
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(set_size);
    SCRIPT_METHOD(get_rotation);
    SCRIPT_METHOD(set_rotation);
    SCRIPT_METHOD(get_angularVelocity);
    SCRIPT_METHOD(set_angularVelocity);
    SCRIPT_METHOD(get_energy);
    SCRIPT_METHOD(set_energy);
    SCRIPT_METHOD(get_startEnergy);
    SCRIPT_METHOD(set_startEnergy);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
}

// A plain carrier for one draw call. Unlike Particle's, its fields are registered without Private,
// so scripts fill them directly before calling Graphics::DrawTexture.
SCRIPT_MEMBERS(InternalDrawTextureArguments)
{
    SCRIPT_FIELD(screenRect);
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(sourceRect);
    SCRIPT_FIELD(leftBorder);
    SCRIPT_FIELD(rightBorder);
    SCRIPT_FIELD(topBorder);
    SCRIPT_FIELD(bottomBorder);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(mat);
}

SCRIPT_MEMBERS(Graphics)
{
    SCRIPT_METHOD(DrawTexture);
}

void Graphics::DrawTexture(InternalDrawTextureArguments& arguments)
{
    // The whole structure goes to the engine by non-const reference, so rectangles, borders,
    // colour and material travel as one argument, and anything the engine writes into it is
    // visible to the caller afterwards.
    CallEngine<InternalCalls::Graphics::DrawTexture>(arguments);
}
}
