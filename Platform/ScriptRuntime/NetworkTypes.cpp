/*
 * Declares the networking structs' fields to the script runtime; RPC declares no members because
 * it is a bare marker.
 */
#include "Platform/ScriptRuntime/NetworkTypes.h"

using namespace RevazErevav;

SCRIPT_MEMBERS(NetworkPlayer)
{
    SCRIPT_FIELD(index);
}

SCRIPT_MEMBERS(NetworkViewID)
{
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(c);
}

SCRIPT_MEMBERS(NetworkMessageInfo)
{
    SCRIPT_FIELD(m_TimeStamp);
    SCRIPT_FIELD(m_Sender);
    SCRIPT_FIELD(m_ViewID);
}

SCRIPT_MEMBERS(RPC) {}
