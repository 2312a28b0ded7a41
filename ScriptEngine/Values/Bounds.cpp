// Members of Bounds.
#include "ScriptEngine/Values/Bounds.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Bounds) == sizeof(ScriptRecords::Bounds),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Bounds)
{
    SCRIPT_FIELD(m_Center).Private();
    SCRIPT_FIELD(m_Extents).Private();
}
}
