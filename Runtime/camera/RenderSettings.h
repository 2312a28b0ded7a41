// RenderSettings (class 104, manager slot 18): the scene's fog, ambient light, skybox, halo and
// flare settings and two scene-wide textures. Pushes fog and ambient into the device, binds
// the light attenuation and halo falloff textures globally, and answers the atmosphere
// questions of cameras, lights and render loops. Uses the device, the global property sheet,
// the built-in textures and the colour-space conversion.
#pragma once

#include "Runtime/core/math/Color.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

class Texture2D;


// A material of the skybox; the material class comes with the materials module, the
// reference only carries the id here.
struct SkyboxMaterialReference
{
    InstanceID instanceID = 0;

    InstanceID GetInstanceID() const { return instanceID; }
    void SetInstanceID(InstanceID id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Material>"; }
};

template <>
struct SerializeTraits<SkyboxMaterialReference> : ReferenceSerializeTraits<SkyboxMaterialReference>
{
};

class RenderSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    RenderSettings(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Ambient (converted to the active colour space, then halved, alpha included) to the device.
    void SetupAmbient() const;
    // Publishes the current fog mode and writes the device's fog start, end, density and colour.
    void ApplyFog() const;
    void ApplyHaloTexture() const;
    // 1 - exp(-(density x distance)^2) with fog on, whatever the mode; 0 with fog off.
    float CalcFogFactor(float distance) const;
    // Halos and flares of every loaded light follow the strengths (the light module's step).
    void UpdateAllLights();

    // The script setters: they store without clamping, then apply.
    void SetUseFog(bool fog);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetFogMode(int mode);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);
    void SetAmbientLight(const ColorRGBAf& color);
    void SetHaloStrength(float strength);
    void SetFlareStrength(float strength);
    void SetFlareFadeSpeed(float speed) { m_FlareFadeSpeed = speed; }
    void SetSkyboxMaterial(InstanceID material) { m_SkyboxMaterial.instanceID = material; }

    bool GetUseFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    // The ambient light in the active colour space (alpha as stored).
    ColorRGBAf GetAmbientLightInActiveColorSpace() const;
    InstanceID GetSkyboxMaterial() const { return m_SkyboxMaterial.instanceID; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    InstanceID GetHaloTexture() const { return m_HaloTexture.GetInstanceID(); }
    void SetHaloTexture(InstanceID texture) { m_HaloTexture.SetInstanceID(texture); }
    void SetSpotCookie(InstanceID texture) { m_SpotCookie.SetInstanceID(texture); }
    InstanceID GetSpotCookie() const { return m_SpotCookie.GetInstanceID(); }
    // The cookie of spot lights without one: m_SpotCookie when set, else the built-in "Soft.psd"
    // (kept once found, looked up again only when it no longer resolves); 0 without either.
    InstanceID GetDefaultSpotCookie() const;

private:
    // Makes the light list and installs the light culling; the clean-up frees the list.
    static void InitializeClass();
    static void CleanupClass();

    bool m_Fog = false;
    ColorRGBAf m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    int32_t m_FogMode = kFogExp2;
    float m_FogDensity = 0.01f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    ColorRGBAf m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    SkyboxMaterialReference m_SkyboxMaterial;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

// The built-in textures live in the built-in resources, above the cameras: the settings module
// installs their lookup by resource name (null: none available).
using BuiltinTextureLookup = Texture2D* (*)(const char* resourceName);
void SetBuiltinTextureLookup(BuiltinTextureLookup lookup);
BuiltinTextureLookup GetBuiltinTextureLookup();

// Slot 18; null while no scene is loaded.
RenderSettings* GetRenderSettingsPointer();
// The colour's r, g and b in the active colour space (alpha kept): converted from gamma when
// the player works in linear space, unclamped (a channel of 1 or more converts as v^2.4).
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);
