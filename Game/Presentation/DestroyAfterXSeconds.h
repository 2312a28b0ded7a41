// Destroys its object once `lifeDuration` seconds of the game clock (or the engine's) have passed.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class DestroyAfterXSeconds : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyAfterXSeconds, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DestroyAfterXSeconds")
public:
    void Update();

    float lifeDuration = 0.0f;
    bool useGameTime = true;

private:
    float m_elapsed = 0.0f;
};
}
