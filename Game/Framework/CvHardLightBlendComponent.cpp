#include "Game/Framework/CvHardLightBlendComponent.h"

SCRIPT_MEMBERS(CvHardLightBlendComponent)
{
    SCRIPT_FIELD(m_pct);
}
