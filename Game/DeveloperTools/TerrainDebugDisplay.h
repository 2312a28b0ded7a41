// A text display of the last three terrain names, newest first.
#pragma once

#include "Game/Framework/UI/CvUITxt.h"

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
