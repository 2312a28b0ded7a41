#include "Game/Framework/CvAbstractBlendComponent.h"

SCRIPT_MEMBERS(CvAbstractBlendComponent)
{
    builder.Abstract();
}
