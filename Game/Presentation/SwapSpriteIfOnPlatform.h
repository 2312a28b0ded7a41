// Swaps its renderer's sprite on one platform.
#pragma once

#include "Game/Presentation/Sprite.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
class SwapSpriteIfOnPlatform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwapSpriteIfOnPlatform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SwapSpriteIfOnPlatform")
public:
    // On `m_platform` the object's sprite renderer shows `m_sprite`.
    void Awake();

    RevazErevav::RuntimePlatform m_platform = RevazErevav::RuntimePlatform::OSXEditor;
    RevazErevav::Sprite* m_sprite = nullptr;
};
}
