/*
 * Gives the renderer its own material copy in Awake, then writes a sine of game time into one
 * float of it each Update.
 */
#include "Game/Presentation/TweenMaterialFloat.h"

#include <cmath>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
// Without a renderer and its material there is nothing to pulse: the component does nothing.
void TweenMaterialFloat::Awake()
{
    RevazErevav::Renderer* renderer = get_gameObject()->GetComponent<RevazErevav::Renderer>();
    if (!Framework::IsAlive(renderer))
        return;
    RevazErevav::Material* shared = renderer->get_sharedMaterial();
    if (!Framework::IsAlive(shared))
        return;
    // Other renderers using the shared material keep their value, since only the copy is written.
    m_tweeningMaterial = ScriptNew<RevazErevav::Material>(shared);
    renderer->set_sharedMaterial(m_tweeningMaterial);
}

void TweenMaterialFloat::Update()
{
    // Also covers an Awake that returned early and left no copy.
    if (!Framework::IsAlive(m_tweeningMaterial))
        return;
    // Maps the sine to 0..1: at 0.25 hertz, one second gives 1 and three give 0.
    const float value = std::sin(GameTime::get_gameTime() * 6.2831855f * m_hertz) * 0.5f + 0.5f;
    m_tweeningMaterial->SetFloat(m_floatPropertyName, value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TweenMaterialFloat)
{
    SCRIPT_FIELD(m_floatPropertyName);
    SCRIPT_FIELD(m_hertz);
    SCRIPT_FIELD(m_tweeningMaterial).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
