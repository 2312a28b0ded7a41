// The view of the file menu's confirm window: its two buttons and its sound.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class FileConfirmView : public MBView
{
    SCRIPT_CLASS(FileConfirmView, MBView, kGameAssemblyName, "Corvane.Speck", "FileConfirmView")
public:
    CvUIBtn* m_confirmButton = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
};
}
