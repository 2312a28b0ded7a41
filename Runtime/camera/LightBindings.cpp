/*
 * Connects script calls on a light to the native Light. Each accessor turns the script object into
 * a Light& through Self and then makes one getter or setter call on it; no state is kept here.
 * Colours cross through a pointer to a ScriptRecords::Color, a cookie or flare as an instance id,
 * the rest as plain numbers. kLightCalls ties the functions to their InternalCalls declarations,
 * and GetLightBindingGroups hands that table out under the script class name.
 */
#include "Runtime/camera/LightBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/LightCalls.h"
#include "Runtime/camera/Flare.h"
#include "Runtime/camera/Light.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture.h"

namespace light_bindings
{
// Gives a reference, so the accessors call straight through it without a null test of their own.
Light& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Light>(self);
}

// The argument's instance id when it is an object of that class, else 0 ("none"): an object
// of another class is not stored in its place.
template <class T>
InstanceID InstanceIDOf(ScriptingObjectPtr object)
{
    T* engineObject = ScriptingObjectToObject<T>(object);
    return engineObject != nullptr ? engineObject->GetInstanceID() : 0;
}

void Light_set_type(ScriptingObjectPtr self, int32_t type)
{
    Self(self).SetType(static_cast<LightType>(type));
}

void Light_INTERNAL_get_color(ScriptingObjectPtr self, ScriptRecords::Color* out)
{
    const ColorRGBAf& color = Self(self).GetColor();
    *out = ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

void Light_INTERNAL_set_color(ScriptingObjectPtr self, ScriptRecords::Color* value)
{
    Self(self).SetColor(ColorRGBAf{value->r, value->g, value->b, value->a});
}

void Light_set_intensity(ScriptingObjectPtr self, float value)
{
    Self(self).SetIntensity(value);
}

void Light_set_shadowStrength(ScriptingObjectPtr self, float value)
{
    Self(self).SetShadowStrength(value);
}

void Light_set_range(ScriptingObjectPtr self, float value)
{
    Self(self).SetRange(value);
}

void Light_set_spotAngle(ScriptingObjectPtr self, float value)
{
    Self(self).SetSpotAngle(value);
}

// An id of 0 is what light culling reads as "no cookie" when it fills hasCookie.
void Light_set_cookie(ScriptingObjectPtr self, ScriptingObjectPtr cookie)
{
    Self(self).SetCookie(InstanceIDOf<Texture>(cookie));
}

void Light_set_flare(ScriptingObjectPtr self, ScriptingObjectPtr flare)
{
    Self(self).SetFlare(InstanceIDOf<Flare>(flare));
}

// A new accessor needs a row here: the groups returned below contain only what this table lists.
const InternalCallEntry kLightCalls[] = {
    BindInternalCall<InternalCalls::Light::set_type>(&Light_set_type),
    BindInternalCall<InternalCalls::Light::INTERNAL_get_color>(&Light_INTERNAL_get_color),
    BindInternalCall<InternalCalls::Light::INTERNAL_set_color>(&Light_INTERNAL_set_color),
    BindInternalCall<InternalCalls::Light::set_intensity>(&Light_set_intensity),
    BindInternalCall<InternalCalls::Light::set_shadowStrength>(&Light_set_shadowStrength),
    BindInternalCall<InternalCalls::Light::set_range>(&Light_set_range),
    BindInternalCall<InternalCalls::Light::set_spotAngle>(&Light_set_spotAngle),
    BindInternalCall<InternalCalls::Light::set_cookie>(&Light_set_cookie),
    BindInternalCall<InternalCalls::Light::set_flare>(&Light_set_flare),
};

const InternalCallGroup kLightGroups[] = {
    {"RevazErevav.Light", kLightCalls},
};
}

// The span points at namespace-scope arrays, which have static storage: a caller may keep it and
// must not free it.
std::span<const InternalCallGroup> GetLightBindingGroups()
{
    return light_bindings::kLightGroups;
}
