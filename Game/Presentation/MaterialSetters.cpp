/*
 * A shared late update finds the renderers and their materials and calls Write on each live
 * material that has the property; three subclasses supply a Write for alpha, whole colour and
 * float. The property setters just log and store the value, which reaches the materials at the
 * next late update. As the stored value is written again each frame, it overrides changes other
 * code makes to the same property.
 */
#include "Game/Presentation/MaterialSetters.h"

#include <string>

#include "Game/Framework/FrameworkSupport.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// Gives the log the runtime's short number form instead of the six fixed decimals of
// std::to_string.
std::string FloatText(float value)
{
    return ScriptRuntime::FormatFloat(value, "");
}

// The colour's own text is a runtime string, so it is converted to UTF-8 before it can join a
// std::string message.
std::string ColorText(RevazErevav::Color value)
{
    return Framework::Utf8(value.ToString());
}

// The leading frame count shows which changes fell in the same frame.
void LogChange(const char* kind, const std::string& from, const std::string& to)
{
    Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) + " Changing " + kind + " value from " +
                       from + " to " + to);
}
}

// Runs the same steps for all subclasses: gather renderers, read materials, Write, assign back.
void MaterialSetterBase::LateUpdate()
{
    ScriptArrayOf<RevazErevav::Renderer*>* renderers = nullptr;
    if (m_setAllChildrenMaterials)
        renderers = get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>();
    else
    {
        // A one-element array lets the single renderer go through the same loop as the children;
        // if none is found, the entry is skipped there.
        renderers = ScriptNewArray<RevazErevav::Renderer*>(1);
        (*renderers)[0] = get_gameObject()->GetComponent<RevazErevav::Renderer>();
    }
    // Keeps HasProperty and Write from being handed a null name.
    ScriptString* property = m_propertyName != nullptr ? m_propertyName : Framework::Text("");
    for (int32_t i = 0; i < renderers->GetLength(); ++i)
    {
        RevazErevav::Renderer* renderer = (*renderers)[i];
        if (!Framework::IsAlive(renderer))
            continue;
        // The same flag has to govern this read and the assignment after the loop, so that an
        // array returns to where it came from.
        ScriptArrayOf<RevazErevav::Material*>* materials =
            m_useSharedMaterial ? renderer->get_sharedMaterials() : renderer->get_materials();
        // A null array gives no passes, and materials that are dead or lack the property are left
        // untouched.
        for (int32_t m = 0; materials != nullptr && m < materials->GetLength(); ++m)
            if (RevazErevav::Material* material = (*materials)[m];
                Framework::IsAlive(material) && material->HasProperty(property))
                Write(material, property);
        if (m_useSharedMaterial)
            renderer->set_sharedMaterials(materials);
        else
            renderer->set_materials(materials);
    }
}

SetMaterialAlpha::SetMaterialAlpha()
{
    // A default that can be replaced, since the base registers m_propertyName as a field.
    m_propertyName = Framework::Text("_Color");
}

void SetMaterialAlpha::set_alphaValue(float value)
{
    // A caller that assigns the same value every frame adds nothing to the log.
    if (value == m_alphaValue)
        return;
    // Logged before the assignment, while the old value is still there to print.
    LogChange("color", FloatText(m_alphaValue), FloatText(value));
    m_alphaValue = value;
}

void SetMaterialAlpha::Write(RevazErevav::Material* material, ScriptString* property)
{
    // Reading the colour first keeps its other channels: (1, 0.5, 0, 1) with an alpha of 0.25
    // becomes (1, 0.5, 0, 0.25).
    RevazErevav::Color color = material->GetColor(property);
    color.a = m_alphaValue;
    material->SetColor(property, color);
}

SetMaterialColor::SetMaterialColor()
{
    m_propertyName = Framework::Text("_Color");
}

void SetMaterialColor::set_colorValue(RevazErevav::Color value)
{
    // Whether two colours count as equal is decided by Color's own ==.
    if (value == m_colorValue)
        return;
    LogChange("color", ColorText(m_colorValue), ColorText(value));
    m_colorValue = value;
}

void SetMaterialColor::Write(RevazErevav::Material* material, ScriptString* property)
{
    // Replaces all four channels, alpha included, so no read is needed first.
    material->SetColor(property, m_colorValue);
}

// This class sets no default property name, so m_propertyName has to be filled in from outside as
// well as the value.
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

SCRIPT_MEMBERS(Corvane::Speck::MaterialSetterBase)
{
    // Marked abstract because Write has no body here; the subclasses below are the usable types.
    builder.Abstract();
    SCRIPT_FIELD(m_propertyName);
    SCRIPT_FIELD(m_useSharedMaterial);
    SCRIPT_FIELD(m_setAllChildrenMaterials);
    SCRIPT_METHOD(LateUpdate);
}

// Lists what this class adds; the property name and the two flags are registered with the base.
SCRIPT_MEMBERS(Corvane::Speck::SetMaterialAlpha)
{
    SCRIPT_FIELD(m_alphaValue);
    SCRIPT_METHOD(get_alphaValue);
    SCRIPT_METHOD(set_alphaValue);
}

SCRIPT_MEMBERS(Corvane::Speck::SetMaterialColor)
{
    SCRIPT_FIELD(m_colorValue);
    SCRIPT_METHOD(get_colorValue);
    SCRIPT_METHOD(set_colorValue);
}

SCRIPT_MEMBERS(Corvane::Speck::SetMaterialFloat)
{
    SCRIPT_FIELD(m_floatValue);
    SCRIPT_METHOD(get_floatValue);
    SCRIPT_METHOD(set_floatValue);
}
