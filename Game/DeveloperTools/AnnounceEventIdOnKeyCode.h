// A key that announces a level-scripting signal.
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Input.h"

namespace Corvane::Speck
{
class AnnounceEventIdOnKeyCode : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnnounceEventIdOnKeyCode, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "AnnounceEventIdOnKeyCode")
public:
    AnnounceEventIdOnKeyCode() : m_eventIdToAnnounce(Framework::Text("DebugEventId")) {}
    // A missing or empty id raises nothing.
    void Update();

    RevazErevav::KeyCode m_keyToPress = static_cast<RevazErevav::KeyCode>(46);
    ScriptString* m_eventIdToAnnounce = nullptr;
};
}
