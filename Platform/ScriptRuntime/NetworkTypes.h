// The engine assembly's types of the legacy networking: a player's id, a network view's id,
// what a remote call's method learns about the call, and the attribute that marks a method
// as callable from the network.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace RevazErevav
{
struct NetworkPlayer
{
    SCRIPT_STRUCT(NetworkPlayer, kEngineAssemblyName, "RevazErevav", "NetworkPlayer")
public:
    int32_t index;
};

// Level prefix, id, type (1 scene id, 0 allocated id).
struct NetworkViewID
{
    SCRIPT_STRUCT(NetworkViewID, kEngineAssemblyName, "RevazErevav", "NetworkViewID")
public:
    uint32_t a;
    uint32_t b;
    uint32_t c;
};

struct NetworkMessageInfo
{
    SCRIPT_STRUCT(NetworkMessageInfo, kEngineAssemblyName, "RevazErevav", "NetworkMessageInfo")
public:
    // Seconds.
    double m_TimeStamp;
    NetworkPlayer m_Sender;
    NetworkViewID m_ViewID;
};

class RPC : public System::Attribute
{
    SCRIPT_CLASS(RPC, System::Attribute, kEngineAssemblyName, "RevazErevav", "RPC")
};
}
