/*
 * Reads and writes the visibility straight through the animator's bool, so the animator holds the
 * only copy of the state and the two accessors cannot disagree with it.
 */
#include "Game/Interface/BlackBarManager.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
bool BlackBarManager::get_barsVisible()
{
    return Framework::Required(m_barsAnimator)->GetBool(Framework::Text(kBarsVisible));
}

void BlackBarManager::set_barsVisible(bool value)
{
    Framework::Required(m_barsAnimator)->SetBool(Framework::Text(kBarsVisible), value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BlackBarManager)
{
    SCRIPT_FIELD(m_barsAnimator).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_barsVisible);
    SCRIPT_METHOD(set_barsVisible);
}
