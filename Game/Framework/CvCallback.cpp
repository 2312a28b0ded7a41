#include "Game/Framework/CvCallback.h"

SCRIPT_MEMBERS(CvCallback)
{
    SCRIPT_FIELD(target).NotSerialized();
    SCRIPT_FIELD(captured).NotSerialized();
}
