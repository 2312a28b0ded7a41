#include "Game/Presentation/TweenMaterialFloat.h"

#include <cmath>

#include "Game/Time/GameTime.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
void TweenMaterialFloat::Awake()
{
    RevazErevav::Renderer* renderer = Framework::Required(get_gameObject()->GetComponent<RevazErevav::Renderer>());
    m_tweeningMaterial = ScriptNew<RevazErevav::Material>(renderer->get_sharedMaterial());
    renderer->set_sharedMaterial(m_tweeningMaterial);
}

void TweenMaterialFloat::Update()
{
    const float value = std::sin(GameTime::get_gameTime() * 6.2831855f * m_hertz) * 0.5f + 0.5f;
    Framework::Required(m_tweeningMaterial)->SetFloat(m_floatPropertyName, value);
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
