// Writes a colour into the materials of its renderer (or of every renderer below it) each late
// update.
#pragma once

#include "Game/Presentation/MaterialSetterBase.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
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
}
