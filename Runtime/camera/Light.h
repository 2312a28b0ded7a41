// Light (class 108): the component that lights the scene. Keeps its stored settings and the
// values derived from them (world-to-light matrix, final colour, the texture shaders sample
// for it, its type keyword), and while added to its managers sits in the LightList, owns a
// halo record in the HaloManager when it draws a halo and a flare entry in the FlareManager
// when it names a flare. The render loops read its fields through the accessors below and
// set the shader state of one light through the Apply... operations. Uses Transform, the
// render settings, the built-in textures and the device's fixed-function lights.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/serialize/SerializeMacros.h"

class Flare;
class Texture;

enum LightType : int32_t
{
    kSpotLight = 0,
    kDirectionalLight = 1,
    kPointLight = 2,
    kAreaLight = 3,
};

enum LightRenderMode : int32_t
{
    kLightRenderAuto = 0,
    kLightRenderImportant = 1,
    kLightRenderNotImportant = 2,
};

enum LightmappingMode : int32_t
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

// What a light's texture is, for the light texture matrix.
enum LightTextureKind : int32_t
{
    kLightTextureSpot = 0,
    kLightTexturePoint = 1,
    kLightTextureDirectionalCookie = 2,
    kLightTextureNone = 3,
};

struct ShadowSettings
{
    int32_t m_Type = 0; // 0: no shadows
    int32_t m_Resolution = -1; // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    void Reset() { *this = ShadowSettings(); }
    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class Light : public Behaviour
{
    DECLARE_OBJECT_CLASS(Light, Behaviour, 108, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Light(MemLabel label, ObjectCreationMode mode);
    ~Light() override;
    // Registers the class and its "OnTransformChanged" handler.
    static void RegisterClassCallbacks();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The script setters.
    void SetType(LightType type);
    void SetColor(const ColorRGBAf& color);
    void SetIntensity(float intensity);
    void SetShadowStrength(float strength) { m_Shadows.m_Strength = strength; }
    void SetRange(float range);
    void SetSpotAngle(float angle);
    void SetCookie(InstanceID cookie);
    void SetFlare(InstanceID flare);
    // Settings the scene data and tests give directly; each refreshes the derived state.
    void SetRenderMode(LightRenderMode mode);
    void SetCullingMask(uint32_t mask);
    void SetDrawHalo(bool drawHalo);
    void SetLightmapping(LightmappingMode mode, bool actuallyLightmapped);
    void SetShadowType(int32_t type) { m_Shadows.m_Type = type; }

    LightType GetType() const { return static_cast<LightType>(m_Type); }
    const ColorRGBAf& GetColor() const { return m_Color; }
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    InstanceID GetCookie() const { return m_Cookie.GetInstanceID(); }
    InstanceID GetFlare() const { return m_Flare.GetInstanceID(); }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    LightRenderMode GetRenderMode() const { return static_cast<LightRenderMode>(m_RenderMode); }
    LightmappingMode GetLightmapping() const { return static_cast<LightmappingMode>(m_Lightmapping); }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    InstanceID GetLightTextureID() const { return m_LightTextureID; }
    LightTextureKind GetLightTextureKind() const { return static_cast<LightTextureKind>(m_LightTextureKind); }
    int GetTypeKeyword() const { return m_TypeKeyword; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    // The transform's direction (0, 0, z) in world space.
    Vector3f GetWorldDirection(float z) const;

    // Cookie, final colour, spot values, then the halo and the flare.
    void RefreshDerivedState();
    void UpdateHalo();
    void UpdateFlare();
    bool IsUsable() const;
    int GetEffectiveShadowResolution() const;
    void OnTransformChanged();

    // 1 / (1 + 25 d2 / range^2).
    float AttenuationAtSquaredDistance(float squaredDistance) const;

    // "_LightColor0" = final colour x factor; the light texture bound as "_LightTexture0".
    void ApplyShaderProperties(float factor) const;
    // Keywords 0-4 cleared, the light's set.
    void ApplyTypeKeyword() const;
    // The light texture matrix for the world-to-light matrix; kind 3 leaves out untouched.
    void ComputeLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void FillFixedFunctionLight(GfxVertexLight& light) const;
    void ApplyFixedFunctionLight(int index, float factor);

    static float QuadraticAttenuationForRange(float range) { return 25.0f / (range * range); }

private:
    void UpdateWorldPosition();

    ListNode<Light> m_ListNode;
    Matrix4x4f m_WorldToLight;
    Vector3f m_WorldPosition;
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf m_FinalColor{1.0f, 1.0f, 1.0f, 1.0f};
    PPtr<Flare> m_Flare;
    PPtr<Texture> m_Cookie;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 3.7320509f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_RenderMode = kLightRenderAuto;
    int32_t m_Lightmapping = kLightmappingAuto;
    int32_t m_Type = kPointLight;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    InstanceID m_LightTextureID = 0;
    int32_t m_LightTextureKind = kLightTextureNone;
    int32_t m_TypeKeyword = 1;
    int32_t m_HaloHandle = 0;
    int32_t m_FlareHandle = -1;
    GfxVertexLight m_FixedFunctionLight;
    bool m_FixedFunctionLightValid = false;

    friend class LightList;
};

// Every light added to its managers, in the order they were added. One global, made by the
// render settings' class initialisation and freed by its clean-up.
class LightList
{
public:
    void Add(Light& light) { m_Lights.PushBack(light.m_ListNode); }
    void Remove(Light& light) { light.m_ListNode.RemoveFromList(); }
    size_t Count() const { return m_Lights.Count(); }
    // Lights of the type whose culling mask has the layer, in list order.
    void CollectLights(LightType type, int layer, std::vector<Light*>& out) const;
    template <class Function>
    void ForEach(Function function) const
    {
        for (ListNode<Light>* node = m_Lights.First(); node != nullptr && node != m_Lights.End();
             node = node->GetNext())
            function(*node->GetOwner());
    }

private:
    List<Light> m_Lights;
};

void CreateLightList();
void DestroyLightList();
// Null outside the render settings' class lifetime.
LightList* GetLightListPointer();
// Halos and flares of every light follow the render settings (their strengths changed).
void UpdateAllLightHalosAndFlares();
// "_LightTexture0", interned once.
int GetLightTexturePropertyIndex();
