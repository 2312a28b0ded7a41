/*
 * Builds one StubAnim on first use, hands out that same object from then on, and gives the script
 * runtime the members of both classes.
 */
#include "Game/Presentation/CvStubAnim.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
bool CvStubAnim::StubAnim::OnCamera(RevazErevav::Camera*)
{
    Framework::LogWarning(AnimSupport::FramePrefix() + " CvStubAnim.OnCamera(Camera) on " +
                          Framework::Utf8(get_gameObject()->get_name()) + "not yet implemented. Returning true.");
    return true;
}

Anim* CvStubAnim::get_anim()
{
    // Built around the component's own transform, which StubAnim needs later to find its game
    // object.
    if (m_anim == nullptr)
        m_anim = ScriptNew<StubAnim>(PrefabPoolable::get_transform());
    return m_anim;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvStubAnim::StubAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(m_isHidden);
    SCRIPT_FIELD(m_transform);
    SCRIPT_FIELD(alpha);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(speed);
}

SCRIPT_MEMBERS(Corvane::Speck::CvStubAnim)
{
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
}
