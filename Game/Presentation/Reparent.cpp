/*
 * Lifts the object at start to be a sibling of the chosen transform or, without one, of its own
 * parent. A target at the top of the scene puts the object there too.
 */
#include "Game/Presentation/Reparent.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

void Reparent::Start()
{
    RevazErevav::Transform* transform = get_transform();
    // A destroyed target counts as none.
    if (!Framework::IsAlive(reparentToParentOf))
    {
        RevazErevav::Transform* parent = transform->get_parent();
        if (parent == nullptr)
        {
            // Already at the top, so only this component is removed, not the object.
            RevazErevav::Object::Destroy(this);
            return;
        }
        transform->set_parent(parent->get_parent());
        return;
    }
    transform->set_parent(reparentToParentOf->get_parent());
}

SCRIPT_MEMBERS(Reparent)
{
    SCRIPT_FIELD(reparentToParentOf);
    SCRIPT_METHOD(Start);
}
