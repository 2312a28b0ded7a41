// Members of WebCamDevice.
#include "ScriptEngine/WebCamDevice.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(WebCamDevice)
{
    SCRIPT_FIELD(m_Name).Private();
    SCRIPT_FIELD(m_Flags).Private();
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(get_isFrontFacing);
}
}
