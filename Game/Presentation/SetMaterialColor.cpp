/*
 * Holds a whole colour, alpha included, and writes it over a material property. Setting a new
 * value logs the old and new text and stores it; materials see it at the next Write.
 */
#include "Game/Presentation/SetMaterialColor.h"

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/MaterialSetterSupport.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
namespace
{
std::string ColorText(RevazErevav::Color value)
{
    return Framework::Utf8(value.ToString());
}
}

SetMaterialColor::SetMaterialColor()
{
    // Default property; the name is inherited state, handed to Write as its argument.
    m_propertyName = Framework::Text("_Color");
}

void SetMaterialColor::set_colorValue(RevazErevav::Color value)
{
    if (value == m_colorValue)
        return;
    // Logged before the assignment, while the old value is still there.
    LogChange("color", ColorText(m_colorValue), ColorText(value));
    m_colorValue = value;
}

void SetMaterialColor::Write(RevazErevav::Material* material, ScriptString* property)
{
    material->SetColor(property, m_colorValue);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SetMaterialColor)
{
    SCRIPT_FIELD(m_colorValue);
    SCRIPT_METHOD(get_colorValue);
    SCRIPT_METHOD(set_colorValue);
}
