// What draws the scene, as scripts see it: cameras (projection, viewport, clearing, masks,
// conversions between world, viewport and screen space, screen rays, the camera lists), lights
// and their flares, renderers (enabled state, materials, bounds, sorting), mesh renderers and mesh filters, line
// and trail renderers, text meshes, sprite
// renderers (the sprite shown and its tint), the scene's render settings and the active colour
// space, textures drawn at once into a screen rectangle, and the legacy particle record. Every member is an internal call or a thin wrapper passing a value type by reference to
// one.
#pragma once

#include <cstdint>

#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Ray.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    Color = 2,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

enum class TransparencySortMode : int32_t
{
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
};
}
SCRIPT_ENUM(RevazErevav::CameraClearFlags, kEngineAssemblyName, "RevazErevav", "CameraClearFlags");
SCRIPT_ENUM(RevazErevav::TransparencySortMode, kEngineAssemblyName, "RevazErevav", "TransparencySortMode");

namespace RevazErevav
{
enum class LightType : int32_t
{
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};
}
SCRIPT_ENUM(RevazErevav::LightType, kEngineAssemblyName, "RevazErevav", "LightType");

namespace RevazErevav
{
class Camera : public Behaviour
{
    SCRIPT_CLASS(Camera, Behaviour, kEngineAssemblyName, "RevazErevav", "Camera")
public:
    float get_fieldOfView();
    void set_fieldOfView(float value);
    float get_nearClipPlane();
    void set_nearClipPlane(float value);
    float get_farClipPlane();
    void set_farClipPlane(float value);
    float get_orthographicSize();
    void set_orthographicSize(float value);
    bool get_orthographic();
    void set_orthographic(bool value);
    bool get_isOrthoGraphic() { return get_orthographic(); }
    TransparencySortMode get_transparencySortMode();
    void set_transparencySortMode(TransparencySortMode value);
    float get_depth();
    void set_depth(float value);
    float get_aspect();
    void set_aspect(float value);
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    int32_t get_eventMask();
    void set_eventMask(int32_t value);
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags value);
    void set_backgroundColor(Color value);
    Rect get_rect();
    void set_rect(Rect value);
    Rect get_vaderRect();
    float get_vaderWidth();
    float get_vaderHeight();
    RenderTexture* get_targetTexture();
    Matrix4x4 get_projectionMatrix();
    void set_projectionMatrix(Matrix4x4 value);
    void ResetProjectionMatrix() { INTERNAL_CALL_ResetProjectionMatrix(this); }

    Vector3 WorldToScreenPoint(Vector3 position) { return INTERNAL_CALL_WorldToScreenPoint(this, position); }
    Vector3 WorldToViewportPoint(Vector3 position) { return INTERNAL_CALL_WorldToViewportPoint(this, position); }
    Vector3 ViewportToWorldPoint(Vector3 position) { return INTERNAL_CALL_ViewportToWorldPoint(this, position); }
    Vector3 ScreenToWorldPoint(Vector3 position) { return INTERNAL_CALL_ScreenToWorldPoint(this, position); }
    Vector3 ScreenToViewportPoint(Vector3 position) { return INTERNAL_CALL_ScreenToViewportPoint(this, position); }
    Ray ScreenPointToRay(Vector3 position) { return INTERNAL_CALL_ScreenPointToRay(this, position); }

    static Camera* get_main();
    static Camera* get_current();
    static ScriptArrayOf<Camera*>* get_allCameras();
    static int32_t get_allCamerasCount();
    // Null raises; an array shorter than allCamerasCount raises; a longer one ends in nulls.
    static int32_t GetAllCameras(ScriptArrayOf<Camera*>* cameras);

    static void INTERNAL_CALL_ResetProjectionMatrix(Camera* self);
    static Vector3 INTERNAL_CALL_WorldToScreenPoint(Camera* self, const Vector3& position);
    static Vector3 INTERNAL_CALL_WorldToViewportPoint(Camera* self, const Vector3& position);
    static Vector3 INTERNAL_CALL_ViewportToWorldPoint(Camera* self, const Vector3& position);
    static Vector3 INTERNAL_CALL_ScreenToWorldPoint(Camera* self, const Vector3& position);
    static Vector3 INTERNAL_CALL_ScreenToViewportPoint(Camera* self, const Vector3& position);
    static Ray INTERNAL_CALL_ScreenPointToRay(Camera* self, const Vector3& position);
};

// A lens flare asset: the images a light's flare draws.
class Flare : public Object
{
    SCRIPT_CLASS(Flare, Object, kEngineAssemblyName, "RevazErevav", "Flare")
};

// Every property but the colour is write only; the engine clamps what it stores (intensity
// 0..8, spot angle 1..179, range at least 0).
class Light : public Behaviour
{
    SCRIPT_CLASS(Light, Behaviour, kEngineAssemblyName, "RevazErevav", "Light")
public:
    void set_type(LightType value);
    Color get_color();
    void set_color(Color value);
    void set_intensity(float value);
    // Stored as it is: no clamping.
    void set_shadowStrength(float value);
    void set_range(float value);
    void set_spotAngle(float value);
    // Null for none; a spot light's cookie must be square.
    void set_cookie(Texture* value);
    void set_flare(Flare* value);
};

class Renderer : public Component
{
    SCRIPT_CLASS(Renderer, Component, kEngineAssemblyName, "RevazErevav", "Renderer")
public:
    bool get_enabled();
    void set_enabled(bool value);
    // The renderer's own copy of the first material, made on first use.
    Material* get_material();
    void set_material(Material* value);
    Material* get_sharedMaterial();
    void set_sharedMaterial(Material* value);
    ScriptArrayOf<Material*>* get_materials();
    void set_materials(ScriptArrayOf<Material*>* value);
    ScriptArrayOf<Material*>* get_sharedMaterials();
    void set_sharedMaterials(ScriptArrayOf<Material*>* value);
    Bounds get_bounds();
    Vector4 get_lightmapTilingOffset();
    bool get_isVisible();
    void set_sortingLayerName(ScriptString* value);
    int32_t get_sortingLayerID();
    // Stored in 16 bits: 40000 reads back as -25536.
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
};

class MeshRenderer : public Renderer
{
    SCRIPT_CLASS(MeshRenderer, Renderer, kEngineAssemblyName, "RevazErevav", "MeshRenderer")
};

// Draws a mesh deformed by bones and blend shapes.
class SkinnedMeshRenderer : public Renderer
{
    SCRIPT_CLASS(SkinnedMeshRenderer, Renderer, kEngineAssemblyName, "RevazErevav", "SkinnedMeshRenderer")
public:
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
};

// A polyline drawn as a camera-facing ribbon; widths, colours and space come from stored data.
class LineRenderer : public Renderer
{
    SCRIPT_CLASS(LineRenderer, Renderer, kEngineAssemblyName, "RevazErevav", "LineRenderer")
public:
    // A negative count logs an error and counts 0.
    void SetVertexCount(int32_t count);
    // An index outside the points logs an error and changes nothing.
    void SetPosition(int32_t index, Vector3 position);
};

// The fading ribbon a moving object leaves.
class TrailRenderer : public Renderer
{
    SCRIPT_CLASS(TrailRenderer, Renderer, kEngineAssemblyName, "RevazErevav", "TrailRenderer")
public:
    // Seconds a point lives; a change shows at the next update.
    float get_time();
    void set_time(float value);
};

// Text as a mesh of its own, which the mesh renderer on the same object draws.
class TextMesh : public Component
{
    SCRIPT_CLASS(TextMesh, Component, kEngineAssemblyName, "RevazErevav", "TextMesh")
public:
    ScriptString* get_text();
    // Null is the empty text; the same text again builds nothing.
    void set_text(ScriptString* value);
    Color get_color();
    void set_color(Color value);
};

class SpriteRenderer : public Renderer
{
    SCRIPT_CLASS(SpriteRenderer, Renderer, kEngineAssemblyName, "RevazErevav", "SpriteRenderer")
public:
    // Null shows nothing.
    void set_sprite(Sprite* value);
    // The tint multiplied into the sprite's colours.
    Color get_color();
    void set_color(Color value);
};

class MeshFilter : public Component
{
    SCRIPT_CLASS(MeshFilter, Component, kEngineAssemblyName, "RevazErevav", "MeshFilter")
public:
    // The filter's own copy of its mesh, made on first use.
    Mesh* get_mesh();
    void set_mesh(Mesh* value);
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
};
}

namespace RevazErevav
{
enum class ColorSpace : int32_t
{
    Uninitialized = -1,
    Gamma = 0,
    Linear = 1,
};
}
SCRIPT_ENUM(RevazErevav::ColorSpace, kEngineAssemblyName, "RevazErevav", "ColorSpace");

namespace RevazErevav
{
// The scene's fog, ambient light, halos, flares and skybox; write only.
class RenderSettings : public Object
{
    SCRIPT_CLASS(RenderSettings, Object, kEngineAssemblyName, "RevazErevav", "RenderSettings")
public:
    static void set_fog(bool value);
    static void set_fogColor(Color value);
    static void set_fogDensity(float value);
    static void set_ambientLight(Color value);
    static void set_haloStrength(float value);
    static void set_flareStrength(float value);
    static void set_skybox(Material* value);
};

class QualitySettings : public Object
{
    SCRIPT_CLASS(QualitySettings, Object, kEngineAssemblyName, "RevazErevav", "QualitySettings")
public:
    static ColorSpace get_activeColorSpace();
};
}

namespace RevazErevav
{
// One legacy particle; its members read and write the matching field.
struct Particle
{
    SCRIPT_STRUCT(Particle, kEngineAssemblyName, "RevazErevav", "Particle")
public:
    Vector3 m_Position;
    Vector3 m_Velocity;
    float m_Size;
    float m_Rotation;
    float m_AngularVelocity;
    float m_Energy;
    float m_StartEnergy;
    Color m_Color;

    Vector3 get_position() const { return m_Position; }
    void set_position(Vector3 value) { m_Position = value; }
    Vector3 get_velocity() const { return m_Velocity; }
    void set_velocity(Vector3 value) { m_Velocity = value; }
    float get_size() const { return m_Size; }
    void set_size(float value) { m_Size = value; }
    float get_rotation() const { return m_Rotation; }
    void set_rotation(float value) { m_Rotation = value; }
    float get_angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float value) { m_AngularVelocity = value; }
    float get_energy() const { return m_Energy; }
    void set_energy(float value) { m_Energy = value; }
    float get_startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float value) { m_StartEnergy = value; }
    Color get_color() const { return m_Color; }
    void set_color(Color value) { m_Color = value; }
};

// What Graphics.DrawTexture draws: the screen rectangle (y down, in the loaded pixel matrix),
// the texture and its part in texture coordinates, the borders kept at their pixel size, the
// vertex colour and the material (null: the GUI texture material).
struct InternalDrawTextureArguments
{
    SCRIPT_STRUCT(InternalDrawTextureArguments, kEngineAssemblyName, "RevazErevav", "InternalDrawTextureArguments")
public:
    Rect screenRect;
    Texture* texture;
    Rect sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    Color32 color;
    Material* mat;
};
SCRIPT_VALUE_RECORD(InternalDrawTextureArguments, ScriptRecords::InternalDrawTextureArguments);

class Graphics : public Object
{
    SCRIPT_CLASS(Graphics, Object, kEngineAssemblyName, "RevazErevav", "Graphics")
public:
    // A null or destroyed texture logs "DrawGUITexture: texture is null" and draws nothing.
    static void DrawTexture(InternalDrawTextureArguments& arguments);
};
}
