// Lens flares: the Flare asset (class 121: elements cut from one atlas texture), the
// FlareLayer component (class 124) that marks the cameras drawing flares, and the one
// FlareManager: an entry per flaring light, which the lights fill, and per camera a
// brightness per entry that fades in while the light is on screen and not hidden behind a
// physics collider (through the ray-cast interface, when physics is there). Uses the
// cameras, the render settings' fog, the device's dynamic vertex buffer and the materials.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class Camera;
class ChannelBindings;
class Texture;

struct FlareElement
{
    uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f; // 0 on the light, 1 at the screen centre
    float m_Size = 0.5f;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct FlareEntry;

// The atlas rectangle (uMin, vMin, uMax, vMax) of an image for a texture layout, before the
// v flip, with the half-texel inset (hx, hy).
struct FlareImageRect
{
    float uMin, vMin, uMax, vMax;
};
FlareImageRect GetFlareImageRect(int layout, uint32_t imageIndex, const Vector2f& inset);

class Flare : public NamedObject
{
    DECLARE_OBJECT_CLASS(Flare, NamedObject, 121, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Flare(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Draws every element around the camera-space position with the brightness.
    void Render(const Vector3f& cameraPosition, const FlareEntry& entry, const ChannelBindings& channels,
                float brightness);

    InstanceID GetTexture() const { return m_FlareTexture.GetInstanceID(); }
    void SetTexture(InstanceID texture) { m_FlareTexture.SetInstanceID(texture); }
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool useFog) { m_UseFog = useFog; }

private:
    PPtr<Texture> m_FlareTexture;
    int32_t m_TextureLayout = 0;
    std::vector<FlareElement> m_Elements;
    bool m_UseFog = true;
    // (-1, -1): computed at the next draw.
    Vector2f m_HalfTexelInset{0.0f, 0.0f};
};

class FlareLayer : public Behaviour
{
    DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    FlareLayer(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();

    void AddToManager() override;
    void RemoveFromManager() override;
};

struct FlareEntry
{
    ColorRGBAf color;
    Vector3f position; // or, for an infinite entry, the direction the light shines in
    InstanceID flare = 0;
    uint32_t layers = 0xFFFFFFFFu;
    uint32_t ignoredLayers = 0xFFFFFFFFu;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool infinite = false;
    bool used = true;
};

class FlareManager
{
public:
    int AddFlare();
    void UpdateFlare(int index, InstanceID flare, const Vector3f& position, bool infinite, const ColorRGBAf& color,
                     uint32_t layers, uint32_t ignoredLayers, float brightness, float fadeSpeed);
    void DeleteFlare(int index);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // Fades the current camera's brightness values toward what it sees.
    void Update();
    void RenderFlares();

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // The camera's brightness values, null when it has none.
    const std::vector<float>* GetBrightness(const Camera& camera) const;

private:
    std::vector<FlareEntry> m_Entries;
    std::map<const Camera*, std::vector<float>> m_Brightness;
};

namespace Darev
{
class Material;
}
// The flare material ("Hidden/Internal-Flare"), null until the manager could make it.
Darev::Material* GetFlareMaterial();

// Made on the first call, kept to the end of the program; every call also makes the flare
// material when it is still missing.
FlareManager& GetFlareManager();
// The camera's flares (a camera whose game object has an enabled FlareLayer).
void RenderCameraFlares(Camera& camera);
