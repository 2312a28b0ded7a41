// The testers' debug panel (debug builds only): a button showing the estimated texture and audio
// memory, and two stepping the hero's form down or up; a text display of the last three terrain
// names; and a camera component that turns off the camera's pointer events.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class Tobbin;

class DebugButtonClickScript : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DebugButtonClickScript, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DebugButtonClickScript")
public:
    void Start();
    void OnDestroy();
    // Logs both memory reports and shows their totals in megabytes; debug builds only.
    void ShowMemory();
    void LevelDownTobbin();
    void LevelUpTobbin();

    CvUIBtn* m_cheatButton = nullptr;
    CvUIBtn* m_levelDownButton = nullptr;
    CvUIBtn* m_levelUpButton = nullptr;
    CvUITxt* m_textToUpdate = nullptr;

private:
    void BindButtons(bool bind);
    // The stored hero while it exists, else the first active one in the scene (stored).
    Tobbin* FindTobbin();
    void ShowLevel();

    Tobbin* m_tobbin = nullptr;
};
}

class TerrainDebugDisplay : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TerrainDebugDisplay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "TerrainDebugDisplay")
public:
    void Start();
    // Keeps the last three names given and shows them newest first, one a line.
    void AddString(ScriptString* name);

    CvUITxt* m_debugText = nullptr;
    System::Collections::Generic::List<ScriptString*>* m_terrainNames = nullptr;

private:
    void CreateNames();
};

namespace Corvane::Speck
{
class DisableCameraMouseEvents : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisableCameraMouseEvents, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DisableCameraMouseEvents")
public:
    void Start();
};
}
