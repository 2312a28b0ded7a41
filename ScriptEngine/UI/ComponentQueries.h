// The UI's one way of asking a game object for the components that implement an interface:
// every component in component order, kept when it implements I, into a list the caller owns
// (pooled, see ObjectPool.h). Also the behaviour test the layout walks strip lists with.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/ObjectPool.h"

namespace RevazErevav::UI
{
// Keeps, in place and in order, the elements the predicate accepts.
template <class E, class Predicate>
void KeepInList(System::Collections::Generic::List<E>* list, Predicate keep)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < list->Count(); ++i)
        if (keep((*list)[i]))
            (*list)[kept++] = (*list)[i];
    for (int32_t i = kept; i < list->_size; ++i)
        (*list)[i] = E();
    list->_size = kept;
    ++list->_version;
}

// Whether the component implements I. Every object of one script class is of one C++ class, so
// the answer is kept per script class: a cast through a class hierarchy of interfaces costs far
// more than the lookup, and most components asked implement nothing the UI asks for.
template <class I>
bool Implements(Component* component)
{
    // A script component whose script is missing stands in the list as none.
    if (component == nullptr)
        return false;
    static std::unordered_map<const ScriptClass*, bool> s_Answers;
    const ScriptClass* klass = component->GetScriptClass();
    auto found = s_Answers.find(klass);
    if (found == s_Answers.end())
        found = s_Answers.emplace(klass, dynamic_cast<I*>(component) != nullptr).first;
    return found->second;
}

// Every component of the game object that implements I, in component order; none gives an
// empty list.
template <class I>
void GetComponentsImplementing(GameObject* gameObject, System::Collections::Generic::List<Component*>* results)
{
    results->Clear();
    if (!Object::op_Implicit(gameObject))
        return;
    gameObject->GetComponents<Component>(results);
    KeepInList(results, [](Component* component) { return Implements<I>(component); });
}

template <class I>
void GetComponentsImplementing(Component* component, System::Collections::Generic::List<Component*>* results)
{
    if (!Object::op_Implicit(component))
    {
        results->Clear();
        return;
    }
    GetComponentsImplementing<I>(component->get_gameObject(), results);
}

// The first component implementing I, enabled or not; null when there is none.
template <class I>
I* GetFirstImplementing(GameObject* gameObject)
{
    PooledList<Component*> components;
    GetComponentsImplementing<I>(gameObject, components.Get());
    return components.Count() > 0 ? dynamic_cast<I*>(components[0]) : nullptr;
}

// A behaviour that is disabled, or not active and enabled; other components always pass.
inline bool IsDisabledBehaviour(Component* component)
{
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour != nullptr && (!behaviour->get_enabled() || !behaviour->get_isActiveAndEnabled());
}

inline void StripDisabledBehavioursFromList(System::Collections::Generic::List<Component*>* components)
{
    KeepInList(components, [](Component* component) { return !IsDisabledBehaviour(component); });
}

// The transform as a rect transform; none for a plain transform or none.
inline RectTransform* AsRectTransform(Transform* transform)
{
    return dynamic_cast<RectTransform*>(transform);
}
}
