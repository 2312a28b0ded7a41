// InputLog: a demo script that logs, one line per change, the input the engine's script side
// reports, so a run driven by a scripted feed shows what reached the game: "key <name> down at
// frame <n>" (and up) for the keys of its table, "finger <id> <phase> at (<x>, <y>)" in screen
// pixels, "controller <name> attached" (and detached) with "controller <name> button <button> down
// at frame <n>" (and up), "text '<s>'" for the text of the on-screen keyboard it opens at start, and
// "time <t> at frame <n>" every 30th frame.
#pragma once

#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Handheld.h"

class InputLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InputLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "InputLog")
public:
    void Start();
    void Update();

private:
    void LogKeys(int32_t frame);
    void LogTouches();
    void LogControllers(int32_t frame);
    void LogText();

    RevazErevav::TouchScreenKeyboard* m_Keyboard;
    // The controllers' names of the last frame (null before the first).
    ScriptArrayOf<ScriptString*>* m_Controllers;
    ScriptString* m_Text;
};
