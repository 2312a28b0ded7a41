// Members of LayerMask.
#include "ScriptEngine/LayerMask.h"

namespace RevazErevav
{
static_assert(sizeof(LayerMask) == sizeof(ScriptRecords::LayerMask), "the engine reads masks through the shared record");

SCRIPT_MEMBERS(LayerMask)
{
    SCRIPT_FIELD(m_Mask).Private();
}
}
