/*
 * Replaces a sprite once, in Awake, when the running platform equals the chosen one.
 */
#include "Game/Presentation/SwapSpriteIfOnPlatform.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
void SwapSpriteIfOnPlatform::Awake()
{
    // Elsewhere the sprite set on the renderer stays. An object without a sprite renderer is left
    // alone.
    if (RevazErevav::Application::get_platform() != m_platform)
        return;
    if (auto* renderer = get_gameObject()->GetComponent<RevazErevav::SpriteRenderer>(); Framework::IsAlive(renderer))
        renderer->set_sprite(m_sprite);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwapSpriteIfOnPlatform)
{
    SCRIPT_FIELD(m_platform);
    SCRIPT_FIELD(m_sprite);
    SCRIPT_METHOD(Awake);
}
