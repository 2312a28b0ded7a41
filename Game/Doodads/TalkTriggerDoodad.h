// A marker whose use only plays its own "interact" clip.
#pragma once

#include "Game/Doodads/InteractiveDoodad.h"

namespace Corvane::Speck
{
class TalkTriggerDoodad : public InteractiveDoodad
{
    SCRIPT_CLASS(TalkTriggerDoodad, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "TalkTriggerDoodad")
public:
    void Awake();
    void OnInteract() override {}

    CvAnim* m_animPrefab = nullptr;
    RevazErevav::Transform* m_animScaleParent = nullptr;
};
}
