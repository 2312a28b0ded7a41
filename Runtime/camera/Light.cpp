#include "Runtime/camera/Light.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/BitField.h"
#include "Runtime/camera/Flare.h"
#include "Runtime/camera/HaloManager.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"

namespace light_component
{
LightList* gLightList = nullptr;

// Held to [low, high]; a value that is not a number (a damaged file, a script's NaN) takes the low
// end, where std::clamp would keep the NaN.
float ClampToRange(float value, float low, float high)
{
    return value > low ? std::min(value, high) : low;
}

// The five light type keywords hold indices 0-4 of the keyword table.
constexpr uint64_t kLightTypeKeywordMask = 0x1F;

void HandleLightTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Light*>(receiver)->OnTransformChanged();
}

void InitializeLightClass()
{
    RegisterMessageHandler(Light::kClassID, kOnTransformChanged, &HandleLightTransformChanged,
                           kMessageParameterInt);
}

Transform* TransformOf(const Light& light)
{
    GameObject* gameObject = light.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

int LightColorIndex()
{
    static const int index = [] {
        int result = -1;
        InitializeBuiltinShaderParamNames();
        IsVectorBuiltinParam("_LightColor0", result);
        return result;
    }();
    return index;
}
}

template <class TransferFunction>
void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Softness, "m_Softness");
    transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
}

void CreateLightList()
{
    if (light_component::gLightList == nullptr)
        light_component::gLightList = new LightList();
}

void DestroyLightList()
{
    delete light_component::gLightList; // the list unlinks every light it still holds
    light_component::gLightList = nullptr;
}

LightList* GetLightListPointer()
{
    return light_component::gLightList;
}

void LightList::CollectLights(LightType type, int layer, std::vector<Light*>& out) const
{
    ForEach([&](Light& light) {
        if (light.GetType() == type && (light.GetCullingMask() & (1u << layer)) != 0)
            out.push_back(&light);
    });
}

void UpdateAllLightHalosAndFlares()
{
    if (LightList* list = GetLightListPointer())
        list->ForEach([](Light& light) {
            light.UpdateHalo();
            light.UpdateFlare();
        });
}

int GetLightTexturePropertyIndex()
{
    static const FastPropertyName property("_LightTexture0");
    return property.index;
}

Light::Light(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_ListNode(this)
{
    m_WorldToLight.SetIdentity();
    m_FixedFunctionLight.type = kDirectionalLight;
    m_FixedFunctionLight.spotAngle = 0.0f;
}

Light::~Light()
{
    m_ListNode.RemoveFromList();
}

void Light::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &light_component::InitializeLightClass, nullptr, nullptr);
}

void Light::Reset()
{
    Behaviour::Reset();
    m_Shadows.Reset();
    m_Color = ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Lightmapping = kLightmappingAuto;
    m_CotanHalfSpotAngle = 3.7320509f;
    m_InvCosHalfSpotAngle = 1.0352762f;
    m_RenderMode = kLightRenderAuto;
    m_DrawHalo = false;
    m_Type = kPointLight;
    m_CullingMask = 0xFFFFFFFFu;
}

void Light::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (Texture* cookie = m_Cookie.Get())
    {
        const bool isCube = cookie->GetClassID() == Cubemap::kClassID;
        if (m_Type == kPointLight ? !isCube : isCube)
            m_Cookie.SetInstanceID(0);
        else if (m_Type == kSpotLight && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            LogError("Spotlight cookies must be square (width and height must be equal)", GetInstanceID());
            m_Cookie.SetInstanceID(0);
        }
    }
    using light_component::ClampToRange;
    m_Range = ClampToRange(m_Range, 0.0f, std::numeric_limits<float>::infinity());
    m_SpotAngle = ClampToRange(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = ClampToRange(m_CookieSize, 0.0f, std::numeric_limits<float>::infinity());
    m_Shadows.m_Bias = ClampToRange(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = ClampToRange(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = ClampToRange(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

void Light::UpdateWorldPosition()
{
    Transform* transform = light_component::TransformOf(*this);
    if (transform == nullptr)
        return;
    m_WorldToLight = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

Vector3f Light::GetWorldDirection(float z) const
{
    Transform* transform = light_component::TransformOf(*this);
    return transform != nullptr ? transform->TransformDirection(Vector3f(0.0f, 0.0f, z)) : Vector3f(0.0f, 0.0f, z);
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    if ((mode & 1) == 0 && GetEnabled() && IsActive())
    {
        UpdateWorldPosition();
        UpdateHalo();
        UpdateFlare();
    }
    m_FixedFunctionLightValid = false;
    RefreshDerivedState();
}

void Light::AddToManager()
{
    UpdateWorldPosition();
    if (LightList* list = GetLightListPointer())
        list->Add(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    m_ListNode.RemoveFromList();
    if (m_HaloHandle != 0)
    {
        if (HaloManager* halos = GetHaloManager())
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::OnTransformChanged()
{
    if (IsAddedToManager())
    {
        UpdateWorldPosition();
        RefreshDerivedState();
    }
    m_FixedFunctionLightValid = false;
}

void Light::SetType(LightType type)
{
    m_Type = type;
    m_FixedFunctionLightValid = false;
    RefreshDerivedState();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_FixedFunctionLightValid = false;
    RefreshDerivedState();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = light_component::ClampToRange(intensity, 0.0f, 8.0f);
    m_FixedFunctionLightValid = false;
    RefreshDerivedState();
}

void Light::SetRange(float range)
{
    m_Range = range > 0.0f ? range : 0.0f;
    m_FixedFunctionLightValid = false;
    RefreshDerivedState();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    CheckConsistency();
    m_FixedFunctionLightValid = false;
    RefreshDerivedState();
}

void Light::SetCookie(InstanceID cookie)
{
    if (m_Cookie.GetInstanceID() == cookie)
        return;
    m_Cookie.SetInstanceID(cookie);
    CheckConsistency();
    RefreshDerivedState();
}

void Light::SetFlare(InstanceID flare)
{
    if (m_Flare.GetInstanceID() == flare)
        return;
    m_Flare.SetInstanceID(flare);
    if (GetEnabled() && IsActive())
        UpdateFlare();
}

void Light::SetRenderMode(LightRenderMode mode)
{
    m_RenderMode = mode;
    RefreshDerivedState();
}

void Light::SetCullingMask(uint32_t mask)
{
    m_CullingMask = mask;
}

void Light::SetDrawHalo(bool drawHalo)
{
    m_DrawHalo = drawHalo;
    RefreshDerivedState();
}

void Light::SetLightmapping(LightmappingMode mode, bool actuallyLightmapped)
{
    m_Lightmapping = mode;
    m_ActuallyLightmapped = actuallyLightmapped;
}

void Light::RefreshDerivedState()
{
    // 1. The texture shaders sample for this light.
    const InstanceID cookie = m_Cookie.GetInstanceID();
    switch (m_Type)
    {
    case kPointLight:
        if (cookie != 0)
        {
            m_LightTextureID = cookie;
            m_TypeKeyword = 4;
        }
        else
        {
            const Texture* attenuation = GetLightAttenuationTexture();
            m_LightTextureID = attenuation != nullptr ? attenuation->GetInstanceID() : 0;
            m_TypeKeyword = 3;
        }
        m_LightTextureKind = kLightTexturePoint;
        break;
    case kDirectionalLight:
        m_LightTextureID = cookie;
        m_LightTextureKind = cookie != 0 ? kLightTextureDirectionalCookie : kLightTextureNone;
        m_TypeKeyword = cookie != 0 ? 2 : 1;
        break;
    case kSpotLight:
    {
        InstanceID texture = cookie;
        if (texture == 0)
            if (const RenderSettings* settings = GetRenderSettingsPointer())
                texture = settings->GetDefaultSpotCookie();
        m_LightTextureID = texture;
        m_LightTextureKind = kLightTextureSpot;
        m_TypeKeyword = 0;
        break;
    }
    default:
        break;
    }

    // 2. Final colour.
    const ColorRGBAf color = GammaToActiveColorSpace(m_Color);
    m_FinalColor = ColorRGBAf{color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                              color.a * m_Intensity};

    // 3. Spot values from half the cone angle.
    const float halfAngle = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.1415927f;
    m_CotanHalfSpotAngle = std::cos(halfAngle) / std::sin(halfAngle);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(halfAngle);

    UpdateHalo();
    UpdateFlare();
}

void Light::UpdateHalo()
{
    GameObject* gameObject = GetGameObject();
    HaloManager* halos = GetHaloManager();
    if (m_DrawHalo && gameObject != nullptr && gameObject->IsActive() && GetEnabled() && halos != nullptr)
    {
        const RenderSettings* settings = GetRenderSettingsPointer();
        const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.5f;
        if (m_HaloHandle == 0)
        {
            m_HaloHandle = halos->AddHalo();
            if (m_HaloHandle == 0)
                return;
        }
        const float factor = strength * m_Intensity * m_Color.a;
        const ColorRGBAf color{m_Color.r * factor, m_Color.g * factor, m_Color.b * factor, m_Color.a * factor};
        halos->UpdateHalo(m_HaloHandle, ToColorRGBA32(color), gameObject->GetLayerMask(), m_WorldPosition,
                          strength * m_Range);
    }
    else if (m_HaloHandle != 0)
    {
        if (halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::UpdateFlare()
{
    GameObject* gameObject = GetGameObject();
    Flare* flare = m_Flare.Get();
    if (flare != nullptr && gameObject != nullptr && gameObject->IsActive() && GetEnabled())
    {
        const bool infinite = m_Type == kDirectionalLight;
        const Vector3f position = infinite ? GetWorldDirection(1.0f) : m_WorldPosition;
        FlareManager& flares = GetFlareManager();
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        const RenderSettings* settings = GetRenderSettingsPointer();
        const float strength = settings != nullptr ? settings->GetFlareStrength() : 1.0f;
        const float fadeSpeed = settings != nullptr ? settings->GetFlareFadeSpeed() : 3.0f;
        flares.UpdateFlare(m_FlareHandle, flare->GetInstanceID(), position, infinite, m_FinalColor,
                           gameObject->GetLayerMask(), 6u, strength, fadeSpeed);
    }
    else if (m_FlareHandle != -1)
    {
        GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

bool Light::IsUsable() const
{
    switch (m_Type)
    {
    case kSpotLight: return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    case kPointLight: return m_Range >= 1e-8f;
    default: return true;
    }
}

int Light::GetEffectiveShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const CameraLightingSettingsFunctions& settings = GetCameraLightingSettingsFunctions();
    return settings.shadowResolution != nullptr ? settings.shadowResolution() : 0;
}

float Light::AttenuationAtSquaredDistance(float squaredDistance) const
{
    return 1.0f / (1.0f + 25.0f * squaredDistance / (m_Range * m_Range));
}

void Light::ApplyShaderProperties(float factor) const
{
    GetGfxDevice().GetBuiltinParamValues().SetVector(light_component::LightColorIndex(), m_FinalColor.r * factor,
                                                     m_FinalColor.g * factor, m_FinalColor.b * factor,
                                                     m_FinalColor.a * factor);
    if (Texture* texture = DereferencePPtr<Texture>(m_LightTextureID))
        ShaderLab::GetGlobalPropertySheet().SetTexture(GetLightTexturePropertyIndex(), texture);
}

void Light::ApplyTypeKeyword() const
{
    g_ShaderKeywords.SetMask((g_ShaderKeywords.GetMask() & ~light_component::kLightTypeKeywordMask) |
                             (uint64_t(1) << m_TypeKeyword));
}

void Light::ComputeLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    const float inverseRange = m_Range != 0.0f ? 1.0f / m_Range : 0.0f;
    Matrix4x4f scale;
    switch (m_LightTextureKind)
    {
    case kLightTextureSpot:
    {
        Matrix4x4f projection;
        projection.SetIdentity();
        projection.Get(3, 0) = 0.0f;
        projection.Get(3, 1) = 0.0f;
        projection.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        projection.Get(3, 3) = 0.0f;
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        Matrix4x4f scaled;
        MultiplyMatrices4x4(scale, worldToLight, scaled);
        MultiplyMatrices4x4(projection, scaled, out);
        break;
    }
    case kLightTexturePoint:
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        MultiplyMatrices4x4(scale, worldToLight, out);
        break;
    case kLightTextureDirectionalCookie:
    {
        const float inverseSize = m_CookieSize != 0.0f ? 1.0f / m_CookieSize : 0.0f;
        Matrix4x4f translate;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
        Matrix4x4f scaled;
        MultiplyMatrices4x4(scale, worldToLight, scaled);
        MultiplyMatrices4x4(translate, scaled, out);
        break;
    }
    default:
        break;
    }
}

void Light::FillFixedFunctionLight(GfxVertexLight& light) const
{
    auto setDirection = [](float* out, const Vector3f& value) {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
    };
    switch (m_Type)
    {
    case kSpotLight:
        setDirection(light.position, m_WorldPosition);
        setDirection(light.spotDirection, GetWorldDirection(1.0f));
        light.spotAngle = m_SpotAngle;
        light.quadAtten = QuadraticAttenuationForRange(m_Range);
        break;
    case kDirectionalLight:
        setDirection(light.position, GetWorldDirection(1.0f));
        setDirection(light.spotDirection, Vector3f(1.0f, 0.0f, 0.0f));
        light.quadAtten = 0.0f;
        light.spotAngle = -1.0f;
        break;
    case kPointLight:
        setDirection(light.position, m_WorldPosition);
        setDirection(light.spotDirection, Vector3f(1.0f, 0.0f, 0.0f));
        light.spotAngle = -1.0f;
        light.quadAtten = QuadraticAttenuationForRange(m_Range);
        break;
    case kAreaLight:
        break;
    default:
        LogError("Unsupported light type", GetInstanceID());
        break;
    }
    light.color[0] = m_FinalColor.r;
    light.color[1] = m_FinalColor.g;
    light.color[2] = m_FinalColor.b;
    light.color[3] = m_FinalColor.a;
    light.range = m_Range;
    light.type = m_Type;
}

void Light::ApplyFixedFunctionLight(int index, float factor)
{
    if (!m_FixedFunctionLightValid)
    {
        FillFixedFunctionLight(m_FixedFunctionLight);
        m_FixedFunctionLightValid = true;
    }
    GfxVertexLight light = m_FixedFunctionLight;
    light.color[0] = m_FinalColor.r * factor;
    light.color[1] = m_FinalColor.g * factor;
    light.color[2] = m_FinalColor.b * factor;
    GetGfxDevice().SetLight(index, light);
}

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range");
    transfer.Transfer(m_SpotAngle, "m_SpotAngle");
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo");
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped");
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    BitField cullingMask;
    cullingMask.m_Bits = m_CullingMask;
    transfer.Transfer(cullingMask, "m_CullingMask");
    m_CullingMask = cullingMask.m_Bits;
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

IMPLEMENT_OBJECT_SERIALIZE(Light)
