// Colour gradients: the script handle of an engine gradient, and the key records scripts
// exchange with gradients.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Values/Color.h"

namespace RevazErevav
{
struct GradientColorKey
{
    SCRIPT_STRUCT(GradientColorKey, kEngineAssemblyName, "RevazErevav", "GradientColorKey")
public:
    GradientColorKey() = default;
    GradientColorKey(Color col, float t) : color(col), time(t) {}

    Color color;
    float time;
};

struct GradientAlphaKey
{
    SCRIPT_STRUCT(GradientAlphaKey, kEngineAssemblyName, "RevazErevav", "GradientAlphaKey")
public:
    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}

    float alpha;
    float time;
};

// Owns one engine gradient (opaque white from start to end) from construction until its
// finalizer; the engine and the field serializer reach it through m_Ptr, the first field.
class Gradient : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Gradient, ScriptObject, kEngineAssemblyName, "RevazErevav", "Gradient")
public:
    Gradient();
    void* m_Ptr;

private:
    void Init();
    // Frees the engine gradient and clears m_Ptr, so a second call frees nothing.
    void Cleanup();
    static void Finalize(ScriptObject* object);
};
}
