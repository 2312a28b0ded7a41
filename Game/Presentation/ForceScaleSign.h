// Keeps the world x scale negative (flag set) or positive by negating the local x scale.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class ForceScaleSign : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ForceScaleSign, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ForceScaleSign")
public:
    void Update();

    bool m_forceNegativeScaleOnX = false;
};
}
