// Components that write one shader property into the materials of their renderer (or of every
// renderer below them) each late update: a colour's alpha, a whole colour, or a float. Writing a
// different value through the property logs the change.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
// What the three setters share: the renderers and their materials, written back as read.
class MaterialSetterBase : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MaterialSetterBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MaterialSetterBase")
public:
    void LateUpdate();

    ScriptString* m_propertyName = nullptr;
    bool m_useSharedMaterial = false;
    bool m_setAllChildrenMaterials = false;

protected:
    // Writes the value into a material that has the property.
    virtual void Write(RevazErevav::Material* material, ScriptString* property) = 0;
};

class SetMaterialAlpha : public MaterialSetterBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SetMaterialAlpha, MaterialSetterBase, kGameAssemblyName, "Corvane.Speck", "SetMaterialAlpha")
public:
    SetMaterialAlpha();
    float get_alphaValue() const { return m_alphaValue; }
    void set_alphaValue(float value);

    float m_alphaValue = 1.0f;

protected:
    void Write(RevazErevav::Material* material, ScriptString* property) override;
};

class SetMaterialColor : public MaterialSetterBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SetMaterialColor, MaterialSetterBase, kGameAssemblyName, "Corvane.Speck", "SetMaterialColor")
public:
    SetMaterialColor();
    RevazErevav::Color get_colorValue() const { return m_colorValue; }
    void set_colorValue(RevazErevav::Color value);

    RevazErevav::Color m_colorValue{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Write(RevazErevav::Material* material, ScriptString* property) override;
};

class SetMaterialFloat : public MaterialSetterBase
{
    SCRIPT_CLASS(SetMaterialFloat, MaterialSetterBase, kGameAssemblyName, "Corvane.Speck", "SetMaterialFloat")
public:
    float get_floatValue() const { return m_floatValue; }
    void set_floatValue(float value);

    float m_floatValue = 0.0f;

protected:
    void Write(RevazErevav::Material* material, ScriptString* property) override;
};
}
