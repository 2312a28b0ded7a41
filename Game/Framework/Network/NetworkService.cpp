/*
 * Creates the implementation behind the static NetworkService on first use and hands the same one
 * out while m_impl stays set.
 */
#include "Game/Framework/Network/NetworkService.h"
#include "Game/Framework/Network/NetworkFaces.h"
#include "Game/Framework/Network/NetworkRequestStatusSummary.h"

#include <algorithm>

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Network/DefaultNetworkServiceImpl.h"
#include "Game/Framework/RoutineState.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/WWW.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Network
{
NetworkServiceImpl* NetworkService::get_impl()
{
    if (m_impl == nullptr)
    {
        auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("NetworkService"));
        auto* impl = holder->AddComponent<DefaultNetworkServiceImpl>();
        // Keeps the holder over scene loads; without it a load would destroy the component while
        // m_impl still pointed to it.
        RevazErevav::Object::DontDestroyOnLoad(holder);
        m_impl = impl;
    }
    return m_impl;
}
}

SCRIPT_MEMBERS(Corvane::Network::NetworkService)
{
}
