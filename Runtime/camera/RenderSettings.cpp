/*
 * Stores the scene's fog, ambient, halo and flare settings and pushes them to the code that draws
 * with them. Loading runs through Transfer, CheckConsistency and AwakeFromLoad, and the last of
 * these binds the global textures and publishes the fog. After that, each fog setter stores its
 * value and calls ApplyFog, while the halo and flare strengths go through UpdateAllLights. Ambient
 * takes another path: SetupAmbient writes it to the device when a render loop asks for it. The
 * built-in texture lookup and the default spot cookie are kept at namespace level, so they are
 * shared by all instances and outlive a scene.
 */
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

namespace render_settings
{
// Null until SetBuiltinTextureLookup installs one; GetDefaultSpotCookie then answers 0 unless the
// scene has its own cookie.
BuiltinTextureLookup gTextureLookup = nullptr;
// The built-in default spot cookie, 0 until first found.
InstanceID gDefaultSpotCookie = 0;

// Fields the animation system may drive carry this meta flag.
constexpr uint32_t kRenderSettingsAnimatableMetaFlag = 0x800;

// Slots of the four fog vectors among the device's built-in parameters. Each stays at -1 until its
// name has been looked up.
struct FogParamIndices
{
    int start = -1;
    int end = -1;
    int density = -1;
    int color = -1;
};

// The names are resolved on the first call and kept for the life of the process, so ApplyFog does
// no string lookups afterwards. The parameter names are initialised before the first lookup.
const FogParamIndices& GetFogParamIndices()
{
    static const FogParamIndices indices = [] {
        InitializeBuiltinShaderParamNames();
        FogParamIndices result;
        IsVectorBuiltinParam("darev_FogStart", result.start);
        IsVectorBuiltinParam("darev_FogEnd", result.end);
        IsVectorBuiltinParam("darev_FogDensity", result.density);
        IsVectorBuiltinParam("darev_FogColor", result.color);
        return result;
    }();
    return indices;
}

// A null texture leaves whatever was bound under the name before, rather than clearing it.
void BindGlobalTexture(const char* name, Texture* texture)
{
    if (texture == nullptr)
        return;
    const FastPropertyName property(name);
    ShaderLab::GetGlobalPropertySheet().SetTexture(property.index, texture);
}
}

RenderSettings* GetRenderSettingsPointer()
{
    return static_cast<RenderSettings*>(GetManagerFromContext(kRenderSettingsSlot));
}

// Decodes the sRGB curve per channel. In linear space 0.04 takes the straight part and gives about
// 0.0031, 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214, and 2.0 gives 2^2.4, about 5.28. The
// last two branches meet at 1, so bright colours continue without a step.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    // Unclamped: a channel of 1 or more is v^2.4 rather than 1.
    auto convert = [](float value) {
        if (value <= 0.04045f)
            return value / 12.92f;
        if (value < 1.0f)
            return std::pow((value + 0.055f) / 1.055f, 2.4f);
        return std::pow(value, 2.4f);
    };
    return ColorRGBAf{convert(color.r), convert(color.g), convert(color.b), color.a};
}

RenderSettings::RenderSettings(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

void RenderSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void RenderSettings::InitializeClass()
{
    // Data that names the field m_Ambient is read into m_AmbientLight, the name Transfer uses.
    RegisterRenamedField("RenderSettings", "m_Ambient", "m_AmbientLight");
    CreateLightList();
    InstallLightCulling();
    InitializeShadowKeywords();
}

void RenderSettings::CleanupClass()
{
    DestroyLightList();
}

// The values repeat the member initialisers in the header, so a changed default has to be changed
// in both places. The skybox, the halo texture and the spot cookie are not touched here.
void RenderSettings::Reset()
{
    LevelGameManager::Reset();
    m_Fog = false;
    m_FogMode = kFogExp2;
    m_FogColor = ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f};
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientLight = ColorRGBAf{0.2f, 0.2f, 0.2f, 1.0f};
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
}

// Brings density and halo strength into 0 to 1: a stored 3 becomes 1 and -0.2 becomes 0. The test
// for no number is separate because std::clamp would hand such a value back unchanged. The fog
// mode is not corrected here; ApplyFog deals with it when publishing.
void RenderSettings::CheckConsistency()
{
    LevelGameManager::CheckConsistency();
    // A stored value that is no number takes the lower bound (no fog, no halos): kept, it would
    // make every fogged colour and every halo no number.
    for (float* value : {&m_FogDensity, &m_HaloStrength})
        *value = std::isnan(*value) ? 0.0f : std::clamp(*value, 0.0f, 1.0f);
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeFromLoad(mode);
    render_settings::BindGlobalTexture("_LightTextureB0", GetLightAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    // Loading also works without a device, so the pointer is tested here as it is in ApplyFog.
    if (GfxDevice* device = GetGfxDevicePointer())
        device->DisableLights(0);
    // Bit 0 of the mode suppresses the light refresh: modes 1 and 3 skip it, mode 2 runs it.
    if ((mode & 1) == 0)
        UpdateAllLights();
}

ColorRGBAf RenderSettings::GetAmbientLightInActiveColorSpace() const
{
    return GammaToActiveColorSpace(m_AmbientLight);
}

// Conversion comes before halving, since the curve is not linear. The default 0.2 reaches the
// device as 0.1 in gamma space and as about 0.0166 in linear space; alpha 1 becomes 0.5 in both.
// Unlike ApplyFog, this needs a device.
void RenderSettings::SetupAmbient() const
{
    const ColorRGBAf ambient = GetAmbientLightInActiveColorSpace();
    const float halved[4] = {ambient.r * 0.5f, ambient.g * 0.5f, ambient.b * 0.5f, ambient.a * 0.5f};
    GetGfxDevice().SetAmbient(halved);
}

void RenderSettings::ApplyFog() const
{
    // A stored or scripted mode past the known ones would reach the shader keys as a mode no
    // pass draws (and one of 128 or more as a negative key byte): it is published as the nearest
    // known mode, with an error; the stored value is kept.
    int mode = m_Fog ? m_FogMode : kFogDisabled;
    if (mode < kFogDisabled || mode > kFogExp2)
    {
        // Logged before the clamp so that the message names the stored value: a mode of 7 is
        // reported as 7 and published as 3.
        LogError(FormatString("The fog mode %d is none of linear (1), exponential (2) and exponential squared (3): "
                              "the scene is drawn with %s.",
                              mode, mode < kFogDisabled ? "no fog" : "exponential squared fog"),
                 GetInstanceID());
        mode = std::clamp(mode, static_cast<int>(kFogDisabled), static_cast<int>(kFogExp2));
    }
    // Published before the device test, so the shader side knows the mode even when there is no
    // device to write to.
    ShaderLab::SetGlobalFogMode(mode);
    GfxDevice* device = GetGfxDevicePointer();
    if (device == nullptr)
        return;
    // With fog off the device gets values that leave near geometry unfogged even if a shader still
    // reads them: at distance 500 a linear ramp gives (20000 - 500) / 10000 = 1.95, which is past
    // full visibility, and density 0 gives exp(0) = 1.
    const float start = mode == kFogDisabled ? 10000.0f : m_LinearFogStart;
    const float end = mode == kFogDisabled ? 20000.0f : m_LinearFogEnd;
    const float density = mode == kFogDisabled ? 0.0f : m_FogDensity;
    const render_settings::FogParamIndices& indices = render_settings::GetFogParamIndices();
    BuiltinParamValues& values = device->GetBuiltinParamValues();
    // Each scalar fills all four components, so a shader may read it from any of them.
    values.SetVector(indices.start, start, start, start, start);
    values.SetVector(indices.end, end, end, end, end);
    values.SetVector(indices.density, density, density, density, density);
    const ColorRGBAf color = GammaToActiveColorSpace(m_FogColor);
    values.SetVector(indices.color, color.r, color.g, color.b, color.a);
}

// An unset reference, or one that resolves to nothing, falls back to the built-in falloff, so
// halos are not left with the texture of an earlier scene.
void RenderSettings::ApplyHaloTexture() const
{
    Texture2D* texture = m_HaloTexture.Get();
    render_settings::BindGlobalTexture("_HaloFalloff", texture != nullptr ? texture : GetHaloFalloffTexture());
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // With density 0.01 and distance 100 the product is 1 and the factor 1 - exp(-1), about 0.63.
    // Squaring drops the sign, so a negative distance fogs like a positive one.
    const float scaled = m_FogDensity * distance;
    return 1.0f - std::exp(-(scaled * scaled));
}

void RenderSettings::UpdateAllLights()
{
    UpdateAllLightHalosAndFlares();
}

void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    m_FogDensity = density;
    ApplyFog();
}

// An unknown mode is stored as given, so every later ApplyFog with fog on logs the error again
// until the mode changes.
void RenderSettings::SetFogMode(int mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFog();
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color)
{
    m_AmbientLight = color;
    ApplyFog();
}

// The strength reaches the halos through the lights and not through a device value, hence the
// light refresh instead of ApplyFog.
void RenderSettings::SetHaloStrength(float strength)
{
    m_HaloStrength = strength;
    UpdateAllLights();
}

void RenderSettings::SetFlareStrength(float strength)
{
    m_FlareStrength = strength;
    UpdateAllLights();
}

template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    using render_settings::kRenderSettingsAnimatableMetaFlag;
    // The order and names of these calls define the stored layout, so moving or renaming one
    // changes how existing data is read. Fields passed with the flag can be animated; those passed
    // through TRANSFER below do not carry it.
    transfer.Transfer(m_Fog, "m_Fog", kRenderSettingsAnimatableMetaFlag);
    // Pads after the one-byte bool so that the colour starts on an aligned offset.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kRenderSettingsAnimatableMetaFlag);
    transfer.Transfer(m_FogMode, "m_FogMode", kRenderSettingsAnimatableMetaFlag);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kRenderSettingsAnimatableMetaFlag);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kRenderSettingsAnimatableMetaFlag);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kRenderSettingsAnimatableMetaFlag);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kRenderSettingsAnimatableMetaFlag);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kRenderSettingsAnimatableMetaFlag);
    TRANSFER(m_HaloStrength);
    TRANSFER(m_FlareStrength);
    TRANSFER(m_FlareFadeSpeed);
    TRANSFER(m_HaloTexture);
    TRANSFER(m_SpotCookie);
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)

void SetBuiltinTextureLookup(BuiltinTextureLookup lookup)
{
    render_settings::gTextureLookup = lookup;
    // The remembered cookie came from the previous lookup, so it is dropped and the next request
    // asks the new one.
    render_settings::gDefaultSpotCookie = 0;
}

BuiltinTextureLookup GetBuiltinTextureLookup()
{
    return render_settings::gTextureLookup;
}

// The scene's own reference wins without being resolved. Although the method is const, it updates
// the shared cache.
InstanceID RenderSettings::GetDefaultSpotCookie() const
{
    using namespace render_settings;
    if (m_SpotCookie.GetInstanceID() != 0)
        return m_SpotCookie.GetInstanceID();
    // The id alone is not enough: the texture may have been destroyed since, so it must still be
    // found in the object map.
    if (gDefaultSpotCookie != 0 && FindObjectInMap(gDefaultSpotCookie) != nullptr)
        return gDefaultSpotCookie;
    Texture2D* cookie = gTextureLookup != nullptr ? gTextureLookup("Soft.psd") : nullptr;
    // A failed lookup is stored as 0, which the test above treats as not cached, so the next call
    // tries again.
    gDefaultSpotCookie = cookie != nullptr ? cookie->GetInstanceID() : 0;
    return gDefaultSpotCookie;
}
