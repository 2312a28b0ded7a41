// Copies the alpha of the scrim on the object of a given name into the scrim on its own object,
// every frame, searching again while there is none.
#pragma once

#include "Game/Presentation/Scrim.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class ScrimClone : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScrimClone, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ScrimClone")
public:
    void Awake();
    void Start() { Update(); }
    void Update();

    ScriptString* m_scrimObjectName = nullptr;
    Scrim* m_scrimToClone = nullptr;
    Scrim* m_attachedScrim = nullptr;
};
}
