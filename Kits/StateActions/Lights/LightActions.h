// Fifteen actions that each write one property: seven scene render settings and eight properties
// of a game object's light. One class template over a traits record per action: the record
// names the class, its parameter and its worker (scripts see the one worker under that name; fog
// and skybox have none), gives the parameter's default and writes the property;
// whether the action targets a light and whether it can repeat every frame decide which of
// gameObject and everyFrame it stores.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"

namespace StateWorks::StateKit::Actions
{
// DoSetting is the one path to the property: OnEnter runs it, and OnUpdate again for records that
// repeat. The record must give Parameter, kOnLight, kRepeats, the names, Default() and an Apply
// whose form follows kOnLight: light and value, or the value alone. The if constexpr in DoSetting
// drops the call that does not fit, so a record needs just the one form; a plain if would not
// compile.
template <class Traits>
class SettingAction : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(SettingAction, Traits)
public:
    using Parameter = typename Traits::Parameter;

    // Stored only by the light actions.
    FsmOwnerDefault* gameObject;
    // What is held depends on the record: a pointer to a state variable for most, an object
    // reference for the flare, a plain number for the light type.
    Parameter parameter;
    // Stored only by the actions that repeat.
    bool everyFrame;

    void Reset() override
    {
        // These members exist in every instantiation, so gameObject and everyFrame are set even
        // where scripts never see them.
        gameObject = nullptr;
        parameter = Traits::Default();
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoSetting();
        // A record that cannot repeat finishes here whatever everyFrame holds. A repeating one
        // finishes too unless everyFrame is set, so by default it writes once.
        if (!Traits::kRepeats || !everyFrame)
            Finish();
    }
    void OnUpdate() override
    {
        if constexpr (Traits::kRepeats)
            DoSetting();
    }

private:
    void DoSetting()
    {
        if constexpr (Traits::kOnLight)
        {
            // Looked up on every run and not kept, so a repeating action follows a target or light
            // that changes between updates. Having no target ends the run silently.
            GameObjectRef target = OwnerDefaultTarget(this, gameObject);
            if (!target)
                return;
            auto* light = LiveAs<RevazErevav::Light>(target->get_light());
            if (light == nullptr)
            {
                // Logged on each run, so a repeating action logs again on every update while the
                // light is missing.
                LogError(KitString("Missing Light Component!"));
                return;
            }
            Traits::Apply(light, parameter);
        }
        else
        {
            Traits::Apply(parameter);
        }
    }
};

// The conditions match those in DoSetting and OnEnter, so scripts are offered just the fields the
// action uses: SetFogColor has fogColor and everyFrame, SetLightType has gameObject and lightType,
// SetLightColor has gameObject, lightColor and everyFrame.
template <class Traits>
void SettingAction<Traits>::DeclareScriptMembers(ScriptClassBuilder<SettingAction<Traits>>& builder)
{
    if constexpr (Traits::kOnLight)
        ACTION_FIELD_NAMED(gameObject, "gameObject");
    // One C++ member with a different script name per record: scripts find the value under
    // kParameterName, not as parameter.
    ACTION_FIELD_NAMED(parameter, Traits::kParameterName);
    if constexpr (Traits::kRepeats)
        ACTION_FIELD_NAMED(everyFrame, "everyFrame");
    // A null kWorkerName registers no method. DoSetting is private in C++ and is registered as
    // private too.
    if constexpr (Traits::kWorkerName != nullptr)
        builder.template Method<&SettingAction<Traits>::DoSetting>(Traits::kWorkerName).Private();
}

// A render setting of a variable's value, repeating with everyFrame.
template <class Variable>
struct RenderSettingTraits
{
    using Parameter = Variable*;
    static constexpr bool kOnLight = false;
    static constexpr bool kRepeats = true;
};

// With its default the action turns fog on; a false value turns it off through the same setter.
struct EnableFogTraits : RenderSettingTraits<FsmBool>
{
    static constexpr const char* kClassName = "EnableFog";
    static constexpr const char* kParameterName = "enableFog";
    static constexpr const char* kWorkerName = nullptr;
    static FsmBool* Default() { return FsmBool::op_Implicit(true); }
    static void Apply(FsmBool* value) { RevazErevav::RenderSettings::set_fog(ReadValue(value)); }
};

// The default is opaque mid grey. The worker's script name does not follow the class name here, so
// it cannot be derived from kClassName.
struct SetAmbientLightTraits : RenderSettingTraits<FsmColor>
{
    static constexpr const char* kClassName = "SetAmbientLight";
    static constexpr const char* kParameterName = "ambientColor";
    static constexpr const char* kWorkerName = "DoSetAmbientColor";
    static FsmColor* Default() { return FsmColor::op_Implicit(RevazErevav::Color(0.5f, 0.5f, 0.5f, 1.0f)); }
    static void Apply(FsmColor* value) { RevazErevav::RenderSettings::set_ambientLight(ReadValue(value)); }
};

struct SetFlareStrengthTraits : RenderSettingTraits<FsmFloat>
{
    static constexpr const char* kClassName = "SetFlareStrength";
    static constexpr const char* kParameterName = "flareStrength";
    static constexpr const char* kWorkerName = "DoSetFlareStrength";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(0.2f); }
    static void Apply(FsmFloat* value) { RevazErevav::RenderSettings::set_flareStrength(ReadValue(value)); }
};

struct SetFogColorTraits : RenderSettingTraits<FsmColor>
{
    static constexpr const char* kClassName = "SetFogColor";
    static constexpr const char* kParameterName = "fogColor";
    static constexpr const char* kWorkerName = "DoSetFogColor";
    static FsmColor* Default() { return FsmColor::op_Implicit(RevazErevav::Color(1.0f, 1.0f, 1.0f, 1.0f)); }
    static void Apply(FsmColor* value) { RevazErevav::RenderSettings::set_fogColor(ReadValue(value)); }
};

// The number reaches the setter as it stands; no range is enforced here, nor in the other number
// records.
struct SetFogDensityTraits : RenderSettingTraits<FsmFloat>
{
    static constexpr const char* kClassName = "SetFogDensity";
    static constexpr const char* kParameterName = "fogDensity";
    static constexpr const char* kWorkerName = "DoSetFogDensity";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(0.5f); }
    static void Apply(FsmFloat* value) { RevazErevav::RenderSettings::set_fogDensity(ReadValue(value)); }
};

struct SetHaloStrengthTraits : RenderSettingTraits<FsmFloat>
{
    static constexpr const char* kClassName = "SetHaloStrength";
    static constexpr const char* kParameterName = "haloStrength";
    static constexpr const char* kWorkerName = "DoSetHaloStrength";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(0.5f); }
    static void Apply(FsmFloat* value) { RevazErevav::RenderSettings::set_haloStrength(ReadValue(value)); }
};

// None included.
struct SetSkyboxTraits : RenderSettingTraits<FsmMaterial>
{
    static constexpr const char* kClassName = "SetSkybox";
    static constexpr const char* kParameterName = "skybox";
    static constexpr const char* kWorkerName = nullptr;
    static FsmMaterial* Default() { return nullptr; }
    static void Apply(FsmMaterial* value)
    {
        // The stored object is narrowed to a material first. The result is not tested, so null
        // reaches the setter and leaves the scene without a skybox of its own.
        RevazErevav::RenderSettings::set_skybox(LiveAs<RevazErevav::Material>(ReadValue(value)));
    }
};

// A light property; the once-only ones do not store everyFrame.
template <class Value, bool Repeats>
struct LightSettingTraits
{
    using Parameter = Value;
    // Value is the whole parameter type, star included, unlike the Variable of
    // RenderSettingTraits. That lets the flare and type records hold something other than a
    // pointer to a variable.
    static constexpr bool kOnLight = true;
    // Chosen per record: colour, intensity, range, spot angle and shadow strength repeat; cookie,
    // flare and type are written once.
    static constexpr bool kRepeats = Repeats;
};

struct SetLightColorTraits : LightSettingTraits<FsmColor*, true>
{
    static constexpr const char* kClassName = "SetLightColor";
    static constexpr const char* kParameterName = "lightColor";
    static constexpr const char* kWorkerName = "DoSetLightColor";
    static FsmColor* Default() { return FsmColor::op_Implicit(RevazErevav::Color(1.0f, 1.0f, 1.0f, 1.0f)); }
    static void Apply(RevazErevav::Light* light, FsmColor* value) { light->set_color(ReadValue(value)); }
};

// The cookie, flare and spot-angle actions name their worker as the range action does.
struct SetLightCookieTraits : LightSettingTraits<FsmTexture*, false>
{
    static constexpr const char* kClassName = "SetLightCookie";
    static constexpr const char* kParameterName = "lightCookie";
    // The shared name is no clash, since each action is a class of its own and registers its own
    // DoSetting, which here still writes the cookie.
    static constexpr const char* kWorkerName = "DoSetLightRange";
    static FsmTexture* Default() { return nullptr; }
    static void Apply(RevazErevav::Light* light, FsmTexture* value)
    {
        // Null goes through to the light as well, taking its cookie away.
        light->set_cookie(LiveAs<RevazErevav::Texture>(ReadValue(value)));
    }
};

// The flare is held as a direct object reference, not a state variable, so Apply uses it without
// ReadValue.
struct SetLightFlareTraits : LightSettingTraits<RevazErevav::ObjectRef<RevazErevav::Flare>, false>
{
    static constexpr const char* kClassName = "SetLightFlare";
    static constexpr const char* kParameterName = "lightFlare";
    static constexpr const char* kWorkerName = "DoSetLightRange";
    static RevazErevav::ObjectRef<RevazErevav::Flare> Default() { return nullptr; }
    static void Apply(RevazErevav::Light* light, const RevazErevav::ObjectRef<RevazErevav::Flare>& value)
    {
        // Tested before Get, so an empty reference, which is the default, clears the light's
        // flare.
        light->set_flare(value ? value.Get() : nullptr);
    }
};

// Traced with the defaults: Reset stores 1 and everyFrame false, so OnEnter finds the light, sets
// its intensity to 1 and finishes.
struct SetLightIntensityTraits : LightSettingTraits<FsmFloat*, true>
{
    static constexpr const char* kClassName = "SetLightIntensity";
    static constexpr const char* kParameterName = "lightIntensity";
    static constexpr const char* kWorkerName = "DoSetLightIntensity";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(1.0f); }
    static void Apply(RevazErevav::Light* light, FsmFloat* value) { light->set_intensity(ReadValue(value)); }
};

struct SetLightRangeTraits : LightSettingTraits<FsmFloat*, true>
{
    static constexpr const char* kClassName = "SetLightRange";
    static constexpr const char* kParameterName = "lightRange";
    static constexpr const char* kWorkerName = "DoSetLightRange";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(20.0f); }
    static void Apply(RevazErevav::Light* light, FsmFloat* value) { light->set_range(ReadValue(value)); }
};

// Default number and worker name are the same as in the range action; only Apply sends the value
// to the angle instead.
struct SetLightSpotAngleTraits : LightSettingTraits<FsmFloat*, true>
{
    static constexpr const char* kClassName = "SetLightSpotAngle";
    static constexpr const char* kParameterName = "lightSpotAngle";
    static constexpr const char* kWorkerName = "DoSetLightRange";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(20.0f); }
    static void Apply(RevazErevav::Light* light, FsmFloat* value) { light->set_spotAngle(ReadValue(value)); }
};

// The stored LightType: Spot 0, Directional 1, Point 2, Area 3.
struct SetLightTypeTraits : LightSettingTraits<int32_t, false>
{
    static constexpr const char* kClassName = "SetLightType";
    static constexpr const char* kParameterName = "lightType";
    static constexpr const char* kWorkerName = "DoSetLightType";
    // Stored as its number, 2, because the parameter is a plain int32_t.
    static int32_t Default() { return static_cast<int32_t>(RevazErevav::LightType::Point); }
    static void Apply(RevazErevav::Light* light, int32_t value)
    {
        // The number is cast unchanged, so a stored value has to be one of those listed above.
        light->set_type(static_cast<RevazErevav::LightType>(value));
    }
};

// The variable is read on every run: raising it from 0.8 to 1 while everyFrame is set reaches the
// light at the next update.
struct SetShadowStrengthTraits : LightSettingTraits<FsmFloat*, true>
{
    static constexpr const char* kClassName = "SetShadowStrength";
    static constexpr const char* kParameterName = "shadowStrength";
    static constexpr const char* kWorkerName = "DoSetShadowStrength";
    static FsmFloat* Default() { return FsmFloat::op_Implicit(0.8f); }
    static void Apply(RevazErevav::Light* light, FsmFloat* value) { light->set_shadowStrength(ReadValue(value)); }
};

using EnableFog = SettingAction<EnableFogTraits>;
using SetAmbientLight = SettingAction<SetAmbientLightTraits>;
using SetFlareStrength = SettingAction<SetFlareStrengthTraits>;
using SetFogColor = SettingAction<SetFogColorTraits>;
using SetFogDensity = SettingAction<SetFogDensityTraits>;
using SetHaloStrength = SettingAction<SetHaloStrengthTraits>;
using SetSkybox = SettingAction<SetSkyboxTraits>;
using SetLightColor = SettingAction<SetLightColorTraits>;
using SetLightCookie = SettingAction<SetLightCookieTraits>;
using SetLightFlare = SettingAction<SetLightFlareTraits>;
using SetLightIntensity = SettingAction<SetLightIntensityTraits>;
using SetLightRange = SettingAction<SetLightRangeTraits>;
using SetLightSpotAngle = SettingAction<SetLightSpotAngleTraits>;
using SetLightType = SettingAction<SetLightTypeTraits>;
using SetShadowStrength = SettingAction<SetShadowStrengthTraits>;
}
