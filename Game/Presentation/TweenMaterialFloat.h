// A float of a private copy of the renderer's material swinging between 0 and 1 at `m_hertz` on
// the game clock (0.5 at game time 0).
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class TweenMaterialFloat : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TweenMaterialFloat, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "TweenMaterialFloat")
public:
    TweenMaterialFloat() : m_floatPropertyName(Framework::Text("_ColorPercent")) {}
    void Awake();
    void Update();

    ScriptString* m_floatPropertyName = nullptr;
    float m_hertz = 0.5f;
    RevazErevav::Material* m_tweeningMaterial = nullptr;
};
}
