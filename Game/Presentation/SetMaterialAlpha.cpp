/*
 * Holds an alpha value and merges it into a material colour when the base class asks for a write.
 * The setter only logs and stores; materials change at the next Write.
 */
#include "Game/Presentation/SetMaterialAlpha.h"

#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/MaterialSetterSupport.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
SetMaterialAlpha::SetMaterialAlpha()
{
    m_propertyName = Framework::Text("_Color");
}

void SetMaterialAlpha::set_alphaValue(float value)
{
    if (value == m_alphaValue)
        return;
    LogChange("color", FloatText(m_alphaValue), FloatText(value));
    m_alphaValue = value;
}

void SetMaterialAlpha::Write(RevazErevav::Material* material, ScriptString* property)
{
    // The current colour is read first so that its red, green and blue survive.
    RevazErevav::Color color = material->GetColor(property);
    color.a = m_alphaValue;
    material->SetColor(property, color);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SetMaterialAlpha)
{
    SCRIPT_FIELD(m_alphaValue);
    SCRIPT_METHOD(get_alphaValue);
    SCRIPT_METHOD(set_alphaValue);
}
