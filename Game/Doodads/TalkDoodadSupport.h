// Helpers the sources of TalkActivateDoodad and TalkTriggerDoodad share.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
inline CvAnim* SpeakerAnim(CvAnim* prefab, RevazErevav::Transform* parent)
{
    return dynamic_cast<CvAnim*>(Doodad::InstantiateAnim(prefab, parent));
}
}
