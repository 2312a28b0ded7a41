// Members of AsyncOperation.
#include "ScriptEngine/AsyncOperation.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(AsyncOperation)
{
    SCRIPT_FIELD(m_Ptr).Private();
}
}
