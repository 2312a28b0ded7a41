/*
 * Collects a transform's transition components into arrays keyed by name, giving each nameless one
 * a generated name first so that it gets a group too.
 */
#include "Game/Framework/Anim/TransitionUtils.h"

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Anim
{
TransitionGroups* TransitionUtils::FindAndGroupTransitions(RevazErevav::Transform* tr)
{
    auto* result = ScriptNew<TransitionGroups>();
    ScriptArrayOf<RevazErevav::Component*>* components = CvUtils::GetComponents(tr, ScriptClassOf<Transition>());
    int32_t unnamed = 1;
    for (int32_t i = 0; i < components->GetLength(); ++i)
    {
        RevazErevav::Component* component = (*components)[i];
        Transition* transition = FrameworkInterfaceOf<Transition>(component);
        ScriptString* name = transition->get_transitionName();
        // Null and empty names are treated alike. The counter moves only here, so the names "a",
        // "", "b", "" become "a", "unset-1", "b", "unset-2".
        if (name == nullptr || ScriptRuntime::StringLength(name) == 0)
        {
            name = Framework::Text("unset-" + std::to_string(unnamed++));
            transition->set_transitionName(name);
        }
        // A script array cannot grow, so a repeated name copies its group into an array one longer
        // and puts the new component last; the first component of a name starts from length 0.
        ScriptArrayOf<ScriptObject*>** existing = result->groups.Find(name);
        const int32_t length = existing != nullptr ? (*existing)->GetLength() : 0;
        ScriptArrayOf<ScriptObject*>* grown = ScriptNewArray<ScriptObject*>(length + 1);
        for (int32_t j = 0; j < length; ++j)
            (*grown)[j] = (**existing)[j];
        (*grown)[length] = component;
        result->groups.Set(name, grown);
    }
    return result;
}
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionUtils)
{
}
