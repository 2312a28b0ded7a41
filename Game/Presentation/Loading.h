// The loading caption: its camera stays off until Show, which keeps the object across loads and
// cycles "Loading" to "Loading..." a quarter second each while the label lives.
#pragma once

#include "Game/Framework/UI/CvUITxt.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class Loading : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Loading, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Loading")
public:
    void Awake();
    void Show();

    RevazErevav::Camera* m_camera = nullptr;
    CvUITxt* m_loadingLabel = nullptr;
};
}
