// Gives a caption its card's colour every frame, so it fades with it.
#pragma once

#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"

namespace Corvane::Speck::Cinema
{
class CopyColor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CopyColor, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck.Cinema", "CopyColor")
public:
    void Awake();
    void Update();

    UITexture* m_colorToCopy = nullptr;
    UILabel* thisLabel = nullptr;
};
}
