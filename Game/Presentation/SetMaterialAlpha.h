// Writes a colour's alpha into the materials of its renderer (or of every renderer below it) each
// late update.
#pragma once

#include "Game/Presentation/MaterialSetterBase.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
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
}
