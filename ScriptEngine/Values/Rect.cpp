// Members of Rect.
#include "ScriptEngine/Values/Rect.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Rect) == sizeof(ScriptRecords::Rect),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Rect)
{
    SCRIPT_FIELD(m_XMin).Private();
    SCRIPT_FIELD(m_YMin).Private();
    SCRIPT_FIELD(m_Width).Private();
    SCRIPT_FIELD(m_Height).Private();
}
}
