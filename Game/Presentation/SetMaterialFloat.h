// Writes a float into the materials of its renderer (or of every renderer below it) each late
// update.
#pragma once

#include "Game/Presentation/MaterialSetterBase.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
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
