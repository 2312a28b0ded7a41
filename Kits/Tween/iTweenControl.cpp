// Stopping, pausing, resuming and counting the scene's running tweens.
#include <algorithm>

#include "Kits/Tween/TweenRegistry.h"

namespace SE = RevazErevav;

namespace TweenKit
{
namespace
{
// One list serves the whole scene, in the order the tweens were added.
TweenList s_RunningTweens;

// Whether the text begins the tween's type and method, ignoring case (no text begins every one).
bool BeginsTypeMethod(const char* typeMethod, ScriptString* type)
{
    // A null or empty type gives length 0, so the loop is skipped and every tween matches; the
    // forms of Stop, Pause and Resume without a type rely on this.
    const int32_t length = type != nullptr ? type->GetLength() : 0;
    for (int32_t i = 0; i < length; ++i)
    {
        char16_t unit = type->GetChars()[i];
        // Only A to Z are folded; the tween's own text is already lower case.
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        // The terminator test rejects a text longer than the tween's before reading past its end:
        // "move" matches "moveto", while "movetox" fails at the sixth index.
        if (typeMethod[i] == '\0' || static_cast<char16_t>(typeMethod[i]) != unit)
            return false;
    }
    return true;
}

// Works depth first: the object's own ID, then each child with everything below it.
void CollectObjectIDs(SE::Transform* transform, bool children, std::vector<int32_t>& ids)
{
    ids.push_back(transform->get_gameObject()->GetInstanceID());
    if (!children)
        return;
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        CollectObjectIDs(transform->GetChild(i), true, ids);
}

// The object (a missing one raises the null-reference error) and, when asked, its descendants.
std::vector<int32_t> ObjectIDs(SE::GameObject* target, bool children)
{
    std::vector<int32_t> ids;
    CollectObjectIDs(SE::ObjectRef<SE::GameObject>(target)->get_transform(), children, ids);
    return ids;
}

// Null equals nothing, not even another null, so StopByName(nullptr) leaves unnamed tweens
// running. Unlike the type match, case counts here.
bool TextEquals(const ScriptString* a, const ScriptString* b)
{
    return a != nullptr && b != nullptr && a->GetLength() == b->GetLength() &&
           std::equal(a->GetChars(), a->GetChars() + a->GetLength(), b->GetChars());
}
}

void TweenRegistry::Add(iTween* tween)
{
    s_RunningTweens.push_back(tween);
}

void TweenRegistry::Remove(iTween* tween)
{
    // A tween that is not in the list is ignored, so removing one twice does no harm.
    auto found = std::find(s_RunningTweens.begin(), s_RunningTweens.end(), tween);
    if (found != s_RunningTweens.end())
        s_RunningTweens.erase(found);
}

TweenList TweenRegistry::Running()
{
    // A component destroyed without its OnDestroy (never woken on an inactive object) leaves here.
    std::erase_if(s_RunningTweens, [](iTween* tween) { return !SE::ObjectRef<iTween>(tween); });
    // Returned by value: callers loop over a copy, so an action that adds or removes tweens
    // changes the registry's list without invalidating the loop's iterators.
    return s_RunningTweens;
}

bool TweenRegistry::Matches(const iTween* tween, const std::vector<int32_t>* objectIDs, ScriptString* type)
{
    // Null IDs mean the whole scene, whereas an empty list would match nothing.
    if (objectIDs != nullptr && std::find(objectIDs->begin(), objectIDs->end(), tween->m_GameObjectID) == objectIDs->end())
        return false;
    return BeginsTypeMethod(tween->m_TypeMethod, type);
}

template <class Action>
void ForEachMatching(const std::vector<int32_t>* objectIDs, ScriptString* type, Action action)
{
    for (iTween* tween : TweenRegistry::Running())
        if (TweenRegistry::Matches(tween, objectIDs, type))
            action(tween);
}
}

using TweenKit::ForEachMatching;
using TweenKit::TweenRegistry;

void iTween::Stop()
{
    ForEachMatching(nullptr, nullptr, &TweenRegistry::Kill);
}

void iTween::Stop(ScriptString* type)
{
    ForEachMatching(nullptr, type, &TweenRegistry::Kill);
}

void iTween::Stop(GameObject* target, ScriptString* type, bool includechildren)
{
    // The IDs are collected once, before any tween is killed, so the hierarchy is walked a single
    // time however many tweens are running.
    const std::vector<int32_t> ids = TweenKit::ObjectIDs(target, includechildren);
    ForEachMatching(&ids, type, &TweenRegistry::Kill);
}

void iTween::StopByName(ScriptString* name)
{
    for (iTween* tween : TweenRegistry::Running())
        if (TweenKit::TextEquals(tween->tweenName, name))
            tween->Kill();
}

void iTween::Pause()
{
    Pause(nullptr);
}

void iTween::Pause(ScriptString* type)
{
    // Only the flag changes. The tween stays in the list, so it can still be stopped, resumed or
    // counted, and pausing it again has no further effect.
    ForEachMatching(nullptr, type, [](iTween* tween) { tween->isPaused = true; });
}

void iTween::Pause(GameObject* target, ScriptString* type, bool includechildren)
{
    const std::vector<int32_t> ids = TweenKit::ObjectIDs(target, includechildren);
    ForEachMatching(&ids, type, [](iTween* tween) { tween->isPaused = true; });
}

void iTween::Resume()
{
    Resume(nullptr);
}

void iTween::Resume(ScriptString* type)
{
    ForEachMatching(nullptr, type, [](iTween* tween) { tween->isPaused = false; });
}

void iTween::Resume(GameObject* target, ScriptString* type, bool includechildren)
{
    const std::vector<int32_t> ids = TweenKit::ObjectIDs(target, includechildren);
    ForEachMatching(&ids, type, [](iTween* tween) { tween->isPaused = false; });
}

int32_t iTween::Count()
{
    // Paused tweens are included, and dead components are dropped by Running before the size is
    // taken.
    return static_cast<int32_t>(TweenRegistry::Running().size());
}

int32_t iTween::Count(GameObject* target)
{
    // Passing false leaves descendants out: a tween on a child is not counted for its parent.
    const std::vector<int32_t> ids = TweenKit::ObjectIDs(target, false);
    int32_t count = 0;
    ForEachMatching(&ids, nullptr, [&count](iTween*) { ++count; });
    return count;
}
