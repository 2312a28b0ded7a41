/*
 * On Awake, clones the animation prefab at this object's position and rotation, makes the clone
 * its child and becomes a front for it through m_anim.
 */
#include "Game/Presentation/AnimPlacer.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void AnimPlacer::Awake()
{
    // The qualified name skips virtual dispatch, so the call does not depend on m_anim, still null
    // here.
    RevazErevav::Transform* self = PrefabPoolable::get_transform();
    auto* clone = FrameworkViewAs<CvAnim>(
        RevazErevav::Object::Instantiate(m_animPrefab, self->get_position(), self->get_rotation()));
    m_anim = clone;
    clone->get_transform()->SetParent(self, true);
    // Set after the parenting, so the local scale ends at 1 whatever SetParent did to it.
    clone->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    m_animPrefab = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimPlacer)
{
    SCRIPT_FIELD(m_animPrefab);
    SCRIPT_METHOD(Awake);
}
