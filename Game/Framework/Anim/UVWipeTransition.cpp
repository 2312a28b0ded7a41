/*
 * Draws a wipe by moving the material's main texture offset: the start shows the renderer at
 * progress 0, each progress value picks a point between the two offsets, and completion hides the
 * renderer.
 */
#include "Game/Framework/Anim/UVWipeTransition.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Anim
{
// A wipe placed without its renderer raises the null-reference error where the renderer is used.
void UVWipeTransition::DoStartTransition(float)
{
    Framework::Required(m_wipeRenderer)->set_enabled(true);
    // Applies fromOffset at once; otherwise the renderer could appear with the offset left by an
    // earlier run.
    set_displayPctComplete(0.0f);
}

void UVWipeTransition::set_displayPctComplete(float value)
{
    RevazErevav::Material* material = Framework::Required(Framework::Required(m_wipeRenderer)->get_material());
    // With offsets (1, 0) and (0, 0), a value of 0.25 gives (0.75, 0).
    material->set_mainTextureOffset(RevazErevav::Vector2::Lerp(fromOffset, toOffset, value));
    m_wipeRenderer->set_material(material);
}

void UVWipeTransition::DoComplete()
{
    Framework::Required(m_wipeRenderer)->set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Anim::UVWipeTransition)
{
    SCRIPT_FIELD(m_wipeRenderer).Private();
    SCRIPT_FIELD(fromOffset).Private();
    SCRIPT_FIELD(toOffset).Private();
}
