// The view of the title's file menu: the file button prefab, the buttons of the sub-menu, the
// confirmation window's texts and the hero's levels table (a slot's hearts are its form's).
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/FrontEnd/FileButton.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class FileSelectView : public MBView
{
    SCRIPT_CLASS(FileSelectView, MBView, kGameAssemblyName, "Corvane.Speck", "FileSelectView")
public:
    FileButton* get_fileButtonPrefab() const { return m_fileButtonPrefab; }
    ScriptString* get_confirmWindowText();
    void set_confirmWindowText(ScriptString* value);

    FileButton* m_fileButtonPrefab = nullptr;
    CvUIBtn* deleteButton = nullptr;
    CvUIBtn* copyButton = nullptr;
    CvUIBtn* selectButton = nullptr;
    CvUIBtn* yesButton = nullptr;
    CvUIBtn* noButton = nullptr;
    UIGrid* m_fileButtonGrid = nullptr;
    RevazErevav::Animator* titleAnimator = nullptr;
    RevazErevav::AudioClip* m_menuSelectSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
    CvUITxt* m_confirmWindowLabel = nullptr;
    // The table the hero's stats read in a level.
    RevazErevav::TextAsset* m_tobbinLevelsJson = nullptr;
};
}
