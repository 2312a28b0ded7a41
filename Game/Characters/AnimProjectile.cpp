/*
 * Calls go straight to m_childAnim and leave no state here; the pointer starts null and passes
 * through Framework::Required at each use, so it must be assigned before the first call.
 */
#include "Game/Characters/AnimProjectile.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
void AnimProjectile::PlayAnim(ScriptString* clipName)
{
    Framework::Required(m_childAnim)->Play(clipName);
}

void AnimProjectile::StopAnim()
{
    Framework::Required(m_childAnim)->Stop();
}

float AnimProjectile::GetAnimLength(ScriptString* clipName)
{
    return Framework::Required(m_childAnim)->GetLength(clipName);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimProjectile)
{
    SCRIPT_FIELD(m_childAnim);
    SCRIPT_METHOD(PlayAnim);
    SCRIPT_METHOD(StopAnim);
    SCRIPT_METHOD(GetAnimLength);
}
