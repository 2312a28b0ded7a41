/*
 * Scrolls a texture by adding velocity times the engine's frame time to a stored offset, which
 * also serves as the starting offset.
 */
#include "Game/Presentation/UvPan.h"

#include "Game/Presentation/ScenePlacementSupport.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
void UvPan::Update()
{
    m_uvTextureOffset = m_uvTextureOffset + m_panVelocity * RevazErevav::Time::get_deltaTime();
    OffsetMainTexture(get_gameObject(), m_uvTextureOffset);
}
}

SCRIPT_MEMBERS(Corvane::Speck::UvPan)
{
    SCRIPT_FIELD(m_panVelocity);
    SCRIPT_FIELD(m_uvTextureOffset);
    SCRIPT_METHOD(Update);
}
