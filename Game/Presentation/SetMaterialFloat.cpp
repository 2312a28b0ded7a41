/*
 * Holds a float that Write puts into a material property. The setter ignores an equal value, so
 * only real changes are logged, and leaves the materials to the next Write.
 */
#include "Game/Presentation/SetMaterialFloat.h"

#include "Game/Presentation/MaterialSetterSupport.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
void SetMaterialFloat::set_floatValue(float value)
{
    if (value == m_floatValue)
        return;
    LogChange("float", FloatText(m_floatValue), FloatText(value));
    m_floatValue = value;
}

void SetMaterialFloat::Write(RevazErevav::Material* material, ScriptString* property)
{
    material->SetFloat(property, m_floatValue);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SetMaterialFloat)
{
    SCRIPT_FIELD(m_floatValue);
    SCRIPT_METHOD(get_floatValue);
    SCRIPT_METHOD(set_floatValue);
}
