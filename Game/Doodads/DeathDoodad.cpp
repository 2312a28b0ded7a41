/*
 * Starts the hero's death on touch and, on each update, matches the effects object to the camera
 * test.
 */
#include "Game/Doodads/DeathDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/CameraView.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void DeathDoodad::OnTobbinTriggerEnter()
{
    Framework::Required(Tobbin::get_instance())->StartDeath();
}

void DeathDoodad::DoUpdate()
{
    // The effects are optional; a zone without them still kills.
    if (!Framework::IsAlive(effects))
        return;
    // The zone's origin is tested, not the extent of its collider.
    const bool visible = Framework::Required(ICameraView::get_current())
                             ->IsInsideCameraBounds(get_transform()->get_position(), kEffectsMargin);
    if (visible != effects->get_activeSelf())
        effects->SetActive(visible);
}
}

SCRIPT_MEMBERS(Corvane::Speck::DeathDoodad)
{
    SCRIPT_FIELD(effects);
}
