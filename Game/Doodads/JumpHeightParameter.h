// The parameter that gives a jumping enemy its leap.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class JumpHeightParameter : public DoodadParameters
{
    SCRIPT_CLASS(JumpHeightParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "JumpHeightParameter")
public:
    float get_jumpHeight() const { return m_jumpHeight; }

    float m_jumpHeight = 6.0f;
};
}
