// WarpPoint: the level's end. A hero who walks through its trigger, crossing its centre line from
// the side he entered on, raises the level-end event, leaves through his bit-stream exit and the
// warp switches itself off; one who turns back does not warp. Uses the hero's movement controller
// and the event bus.
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
class WarpPoint : public Doodad, public IWarpPoint
{
    SCRIPT_CLASS(WarpPoint, Doodad, kGameAssemblyName, "Corvane.Speck", "WarpPoint")
public:
    // Starts the warp's sound.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerStay(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);
    void BitStreamTobbin();
    RevazErevav::Transform* get_warpTransform() override { return get_transform(); }

    // Played from the initialisation until the warp is used; a warp without it warns and warps.
    Corvane::Audio::CvAudioSource* audioPlayer = nullptr;
    bool m_tobbinInTrigger = false;
    // Level with the centre counts as left.
    bool m_tobbinLeftOfTrigger = false;

private:
    bool TobbinIsLeft(RevazErevav::Collider* c);
};

// IWarpPoint's finder: the hero's walk to the level's end finds the warp point through its face.
IWarpPoint* FindWarpPoint();
}
