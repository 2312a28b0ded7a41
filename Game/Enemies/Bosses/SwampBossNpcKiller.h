// A volume on the friendly attack layer, sized like its reference collider every frame, that
// kills (without rewards) every enemy but phase 1 whose hit box touches it.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class BoxCollider;
class Collider;
}

namespace Corvane::Speck
{
class SwampBossNpcKiller : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwampBossNpcKiller, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossNpcKiller")
public:
    void Start();
    void Update();
    void OnTriggerEnter(RevazErevav::Collider* other) { KillNpc(other); }
    void OnTriggerStay(RevazErevav::Collider* other) { KillNpc(other); }

    RevazErevav::BoxCollider* referenceCollider = nullptr;

private:
    void KillNpc(RevazErevav::Collider* other);
};
}
