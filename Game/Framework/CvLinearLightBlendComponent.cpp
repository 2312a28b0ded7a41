#include "Game/Framework/CvLinearLightBlendComponent.h"

SCRIPT_MEMBERS(CvLinearLightBlendComponent)
{
    SCRIPT_FIELD(m_pct);
}
