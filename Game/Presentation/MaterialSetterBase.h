// What the three setters share: the renderers and their materials, written back as read.
#pragma once

#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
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
}
