// Scrolls its renderer's texture offset by game time.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class UvPan : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UvPan, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "UvPan")
public:
    void Update();

    RevazErevav::Vector2 m_panVelocity{};
    RevazErevav::Vector2 m_uvTextureOffset{};
};
}
