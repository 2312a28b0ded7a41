// The testers' debug panel (debug builds only): a button showing the estimated texture and audio
// memory, and two stepping the hero's form down or up.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"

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
