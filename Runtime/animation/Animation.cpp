/*
 * Plays legacy clips through one AnimationState each, built on first use, plus temporary clones
 * for queued playback. Play, CrossFade and Blend set weights and enabled flags; UpdateAnimation
 * then syncs layers, advances the states, deletes those marked for removal, starts due queue
 * entries and samples the result. Queue entries hold plain pointers to states and clones borrow
 * their source's curves, so both links must be cut before a state is deleted. Visibility reported
 * by renderers, together with the culling type, decides whether the component sits on an update
 * list.
 */
#include "Runtime/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/ClipRangeCopy.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/CopySerializedState.h"

namespace
{
// A clone of "Walk" is named "Walk - Queued Clone", so looking up "Walk" still finds the original
// state.
constexpr const char* kQueuedCloneSuffix = " - Queued Clone";

double ComponentClockNow()
{
    // Without a time manager the clock reads 0, so states can still be created.
    TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
}

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 2048);
    transfer.Transfer(m_Animations, "m_Animations", 2048);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 2048);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // Pads after the flags above, so the culling type starts on an aligned position in the stream.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    // Both bounds-based types are folded into renderer culling on reading, as SetCullingType does,
    // so the code below has no bounds case to handle.
    if (transfer.IsReading() && (m_CullingType == kCullingBasedOnClipBounds || m_CullingType == kCullingBasedOnUserBounds))
        m_CullingType = kCullingBasedOnRenderers;
}

IMPLEMENT_OBJECT_SERIALIZE(Animation)

Animation::Animation(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animation::~Animation()
{
    // Renderers hold this object as callback data, so it must be unregistered before it goes, or a
    // later event would reach freed memory.
    ClearRendererCulling();
    DeleteAllStates();
    FreeBoundTargets();
    m_Queue.clear();
    m_UpdateNode.RemoveFromList();
}

// ---------------------------------------------------------------------------------------------
// States

AnimationState* Animation::FindState(const std::string& name)
{
    // Names are compared byte by byte, so case matters, and the first match in list order wins.
    for (AnimationState* state : m_States)
    {
        const std::string& own = state->GetName();
        if (own.size() == name.size() && std::memcmp(own.data(), name.data(), name.size()) == 0)
            return state;
    }
    return nullptr;
}

void Animation::ReportMissingState(const std::string& name)
{
    LogError("The animation state " + name +
                 " could not be played because it couldn't be found!\nPlease attach an animation clip with the name '" +
                 name + "' or call this function only for existing animations.",
             GetInstanceID());
}

AnimationState* Animation::MakeState(AnimationClip& clip, const std::string& name)
{
    AnimationState* state = new AnimationState();
    // The clip's own wrap mode wins; the component's is the fallback for a clip set to default.
    const int wrapMode = clip.GetWrapMode() != kWrapModeDefault ? clip.GetWrapMode() : m_WrapMode;
    state->Init(name, &clip, wrapMode, false, ComponentClockNow());
    return state;
}

void Animation::BuildAnimationStates()
{
    // States are built once: while at least one exists this returns at once, so callers can invoke
    // it freely before each lookup.
    if (!m_States.empty() || m_Animations.empty())
        return;
    DeleteAllStates();
    m_States.reserve(m_Animations.size());
    for (PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        // Missing and non-legacy clips get no state, so state indices can differ from clip
        // indices: clips A, null, B give state 0 for A and state 1 for B.
        if (clip == nullptr)
            continue;
        if (!clip->IsLegacy())
        {
            LogWarning(std::string("The AnimationClip '") + clip->GetName() + "' used by the Animation component '" +
                           GetName() + "' must be marked as Legacy.",
                       clip->GetInstanceID());
            continue;
        }
        m_States.push_back(MakeState(*clip, clip->GetName()));
    }
    if (m_CullingType == kCullingBasedOnRenderers)
        SetupRendererCulling();
    m_DirtyMask |= kAnimationRebuildBindings;
    // AddToManager refuses a component without states, so it has to be tried again now that some
    // exist.
    AddToManager();
}

AnimationState* Animation::GetState(const std::string& name)
{
    // Builds the states on demand, which FindState does not do.
    BuildAnimationStates();
    return FindState(name);
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    // An index out of range, negative included, gives null.
    if (index < 0 || index >= static_cast<int>(m_States.size()))
        return nullptr;
    return m_States[index];
}

int Animation::GetStateCount()
{
    BuildAnimationStates();
    return static_cast<int>(m_States.size());
}

void Animation::RemoveQueueEntriesOf(const AnimationState* state)
{
    // Must run before the state is deleted, since ProcessQueue reads the layer through the entry's
    // pointer.
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                                 [state](const QueuedAnimation& entry) { return entry.state == state; }),
                  m_Queue.end());
}

void Animation::DeleteStateAt(size_t index)
{
    // Outside an update the state is erased and later ones move down one index, so a caller
    // looping over states must walk backwards or stop after the call. Inside an update the list
    // keeps its size and the state is just marked.
    AnimationState* state = m_States[index];
    RemoveQueueEntriesOf(state);
    m_ActiveStateCount = 0;
    if (m_UpdateDepth > 0)
    {
        // The update walk may be inside this state: it is taken out of play here and deleted by
        // the walk.
        state->SetMarkedForRemoval();
        state->SetEnabled(false);
        state->SetWeight(0.0f);
        return;
    }
    // A queued clone borrowing this state's curves must not keep them.
    for (AnimationState* other : m_States)
        if (other != state && other->GetCurves() == state->GetCurves() && other->GetCurves() != nullptr)
        {
            other->ShareCurves(nullptr);
            m_DirtyMask |= kAnimationRebuildBindings;
        }
    m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(index));
    delete state;
    m_DirtyMask |= kAnimationResortStates;
}

void Animation::DeleteAllStates()
{
    // Each state frees only the curve array it owns; a clone's borrowed one is not read again.
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_Queue.clear();
    m_ActiveStateCount = 0;
}

// ---------------------------------------------------------------------------------------------
// Playing

void Animation::CrossFadeState(AnimationState& played, int playMode, float fadeLength, bool clearQueue)
{
    // Without the stop-all bit just the played state's layer is affected. With a fade of 0.3 the
    // played state heads for weight 1 while the others head for 0 over 0.3 seconds; with a fade of
    // 0 the others stop at once.
    const bool stopAll = (playMode & kPlayModeStopAll) != 0;
    for (AnimationState* state : m_States)
    {
        if (!stopAll && state->GetLayer() != played.GetLayer())
            continue;
        if (state == &played)
        {
            played.SetEnabled(true);
            // Fades of a millisecond or less count as immediate.
            if (fadeLength > 0.001f)
                played.FadeTo(false, 1.0f, fadeLength);
            else
                played.SetWeightImmediate(false, 1.0f);
            played.SetFadeOutLength(fadeLength);
        }
        else if (fadeLength > 0.001f)
            state->FadeTo(true, 0.0f, fadeLength);
        else
        {
            state->Stop();
            state->SetWeightImmediate(false, 0.0f);
        }
    }
    // ProcessQueue passes false here: it is walking the queue itself, and clearing would drop the
    // entries that should follow this one.
    if (clearQueue)
        ClearQueueOfLayer(played, playMode);
}

void Animation::ClearQueueOfLayer(const AnimationState& played, int playMode)
{
    // Drops waiting entries that the new playback overrides: all of them with the stop-all bit,
    // otherwise those on the played state's layer.
    const bool stopAll = (playMode & kPlayModeStopAll) != 0;
    for (size_t i = 0; i < m_Queue.size();)
    {
        AnimationState* clone = m_Queue[i].state;
        if (stopAll || clone->GetLayer() == played.GetLayer())
        {
            // The index stays put after an erase, because the next entry has moved into this slot.
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
            clone->Stop();
            // The default clip queues its own state, which stays.
            if (clone->IsQueuedClone())
            {
                // The clone stays in m_States until the walk in UpdateAnimation deletes it.
                clone->SetMarkedForRemoval();
                clone->SetRemovableWhenStopped();
            }
            continue;
        }
        ++i;
    }
}

bool Animation::Play(const std::string& name, int mode)
{
    // Mode 1 waits behind what is playing; the other modes switch over at once through a fade of
    // length 0.
    if (mode == 1)
        PlayQueued(name, kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    else
        CrossFade(name, 0.0f, mode);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportMissingState(name);
        return;
    }
    // Starting a clip directly also discards queued entries in the affected layers, so they do not
    // take over later.
    CrossFadeState(*state, playMode, fadeLength, true);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportMissingState(name);
        return;
    }
    // Unlike CrossFade, this leaves other states and the queue alone, so a clip blended to 0.5 is
    // mixed with the others at the weights they already have.
    state->SetEnabled(true);
    state->FadeTo(false, targetWeight, fadeLength);
    state->SetFadeOutLength(fadeLength);
}

AnimationState* Animation::CloneAsQueued(AnimationState& source)
{
    BuildAnimationStates();
    // The source must be one of this component's own states, because the clone borrows its curves
    // and depends on the deletion code here to cut that link.
    if (std::find(m_States.begin(), m_States.end(), &source) == m_States.end())
        return nullptr;
    AnimationState* clone = new AnimationState();
    clone->Init(source.GetName() + kQueuedCloneSuffix, source.GetClip(), source.GetWrapMode(), true, ComponentClockNow());
    clone->SetSourceName(source.GetName());
    clone->SetLayer(source.GetLayer());
    // The array is shared, not copied. When a state is deleted, the others holding the same array
    // are reset to null and the bindings are rebuilt or the states re-sorted.
    clone->ShareCurves(source.GetCurves());
    m_States.push_back(clone);
    m_DirtyMask |= kAnimationResortStates;
    return clone;
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    AnimationState* source = GetState(name);
    if (source == nullptr)
    {
        ReportMissingState(name);
        return nullptr;
    }
    AnimationState* clone = CloneAsQueued(*source);
    if (clone == nullptr)
        return nullptr;
    // The clone exists for this one playback, so it is set to be removable once it stops; the
    // source state stays for later calls.
    clone->SetRemovableWhenStopped();
    // Completing the others parks the clone in the queue until ProcessQueue finds little enough
    // time left; any other queue mode fades it in now and clears the queue it overrides.
    if (queueMode == kQueueModeCompleteOthers)
        m_Queue.push_back(QueuedAnimation{playMode, fadeLength, clone});
    else
        CrossFadeState(*clone, playMode, fadeLength, true);
    return clone;
}

bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    BuildAnimationStates();
    for (AnimationState* state : m_States)
    {
        // Matched by clip pointer, not by name, so a default clip that has no state in this
        // component is reported below and nothing plays.
        if (state->GetClip() != clip)
            continue;
        // The queue entry holds the clip's own state rather than a clone, which is why
        // ClearQueueOfLayer checks before marking an entry's state for removal.
        if (playMode == 1)
            m_Queue.push_back(QueuedAnimation{playMode, 0.0f, state});
        else
            CrossFadeState(*state, playMode, 0.0f, true);
        return true;
    }
    LogMessage("Default clip could not be found in attached animations list.", 0, "", 0, 4, GetInstanceID(), 0);
    return false;
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // Without this the next update would find nothing playing and start the first queued clip.
    m_Queue.clear();
}

void Animation::Stop(const std::string& name)
{
    for (AnimationState* state : m_States)
    {
        // A clone answers to its source's name as well as its own, so stopping "Walk" also stops
        // "Walk - Queued Clone".
        const std::string& own = state->IsQueuedClone() ? state->GetSourceName() : state->GetName();
        if (own == name || state->GetName() == name)
            state->Stop();
    }
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                                 [&name](const QueuedAnimation& entry) { return entry.state->GetSourceName() == name; }),
                  m_Queue.end());
}

void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0.0f);
}

void Animation::Rewind(const std::string& name)
{
    // States are not built just to be rewound; an unknown name is ignored without a message.
    if (m_States.empty())
        return;
    if (AnimationState* state = FindState(name))
        state->SetTime(0.0f);
}

void Animation::Sample()
{
    bool needed = false;
    for (AnimationState* state : m_States)
    {
        // Dirty bits are collected from every state, disabled ones included, so the loop does not
        // end early once a sample is known to be needed.
        m_DirtyMask |= state->TakeDirtyMask();
        // A weight of 0.0001 or less counts as no contribution, the same limit UpdateAnimation
        // uses.
        if (state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > 0.0001f)
            needed = true;
    }
    if (needed)
        SampleInternal();
}

bool Animation::IsPlaying() const
{
    for (const AnimationState* state : m_States)
        if (state->GetEnabled())
            return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name)
{
    AnimationState* named = GetState(name);
    if (named != nullptr && named->GetEnabled())
        return true;
    // A playing clone counts as its source, so a clip started through the queue is found under its
    // plain name.
    for (const AnimationState* state : m_States)
        if (state->IsQueuedClone() && state->GetEnabled() && state->GetSourceName() == name)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Clips

AnimationClip* Animation::GetClip() const
{
    return m_Animation.Get();
}

void Animation::SetClip(AnimationClip* clip)
{
    // Changes the default clip alone. It is not added to m_Animations, so PlayDefaultAnimation can
    // play it only if a state for it exists.
    m_Animation = clip;
}

void Animation::AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    if (clip == nullptr)
        return;
    if (!clip->IsLegacy())
    {
        LogWarning(std::string("The AnimationClip '") + clip->GetName() + "' used by the Animation component '" +
                       GetName() + "' must be marked as Legacy.",
                   clip->GetInstanceID());
        return;
    }
    const bool rangeAsked = addLoopFrame || firstFrame != kFirstFrameUnset || lastFrame != kLastFrameUnset;
    // Frames become times through the sample rate: without a positive one every key of the cut
    // would land at an infinite or NaN time.
    const float sampleRate = clip->GetSampleRate();
    // Written as a negated test so that a NaN rate is refused too, since every comparison with NaN
    // is false.
    if (rangeAsked && !(sampleRate > 0.0f && std::isfinite(sampleRate)))
    {
        LogError(std::string("Frames cannot be cut from the AnimationClip '") + clip->GetName() +
                     "': its sample rate is not a positive number.",
                 GetInstanceID());
        return;
    }
    // A cut or a new name needs a separate clip, because the caller's clip must keep its own name
    // and curves. Otherwise the given clip is used directly.
    if (rangeAsked || newName != clip->GetName())
    {
        AnimationClip* copy = CreateObjectOfType<AnimationClip>();
        if (copy == nullptr)
            return;
        CopySerializedState(*clip, *copy);
        copy->SetName(newName.c_str());
        if (rangeAsked)
        {
            // The state copy brought every curve along; they are emptied first so the copy ends up
            // with just the cut range. Frames 30 to 60 at a sample rate of 30 cover seconds 1.0 to
            // 2.0.
            copy->ClearCurves();
            ClipRangeCopy(*clip, *copy, addLoopFrame, static_cast<float>(firstFrame) / sampleRate,
                          static_cast<float>(lastFrame) / sampleRate);
            copy->MarkChanged(true);
        }
        clip = copy;
    }

    bool replaced = false;
    for (PPtr<AnimationClip>& reference : m_Animations)
    {
        // A clip of the same name is replaced in its slot, so the order of the list is kept.
        AnimationClip* existing = reference.Get();
        if (existing != nullptr && newName == existing->GetName())
        {
            reference = clip;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Animations.push_back(PPtr<AnimationClip>(clip));

    // With no states built yet, the first lookup will build one for this clip along with the rest.
    if (m_States.empty())
        return;
    m_DirtyMask |= kAnimationRebuildBindings;
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        // During an update DeleteStateAt just marks the old state, so it can sit beside its
        // replacement for a while; marked ones are skipped to avoid choosing it again.
        if (m_States[i]->GetName() == newName && !m_States[i]->IsMarkedForRemoval())
        {
            DeleteStateAt(i);
            break;
        }
    }
    // The new state goes to the end, so its index may differ from that of the state it replaces.
    m_States.push_back(MakeState(*clip, newName));
    AddToManager();
}

void Animation::RemoveClip(AnimationClip* clip)
{
    bool removed = false;
    // Walks from the end so that an erase does not shift entries still to be visited; every
    // reference to the clip is removed, not just the first.
    for (size_t i = m_Animations.size(); i-- > 0;)
    {
        if (m_Animations[i].Get() == clip)
        {
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    // A clip that was not in the list leaves the states alone.
    if (!removed)
        return;
    // Queued clones go with their queue entries, so no entry is left naming a deleted clone.
    for (size_t i = m_States.size(); i-- > 0;)
    {
        if (m_States[i]->GetClip() == clip)
            DeleteStateAt(i);
    }
    m_DirtyMask |= kAnimationRebuildBindings;
}

// ---------------------------------------------------------------------------------------------
// Settings, managers and culling

void Animation::SetWrapMode(int wrapMode)
{
    // Overrides every existing state, even those whose clip has its own wrap mode. A state made
    // later goes back to the clip's choice, as MakeState decides.
    m_WrapMode = wrapMode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(wrapMode);
}

void Animation::SetAnimatePhysics(bool value)
{
    m_AnimatePhysics = value;
    // Adding again moves the node between the fixed and the frame list; a component that is not
    // listed stays that way.
    if (m_UpdateNode.IsInList())
        AddToManager();
}

void Animation::SetCullingType(int type)
{
    // The old type's registration is undone before the new one is set up, otherwise renderer
    // events would keep driving a component that no longer culls by them.
    if (m_CullingType == kCullingAlwaysAnimate)
        RemoveFromManager();
    else if (m_CullingType == kCullingBasedOnRenderers)
        ClearRendererCulling();
    if (type == kCullingBasedOnClipBounds || type == kCullingBasedOnUserBounds)
        type = kCullingBasedOnRenderers;
    // Must be stored before AddToManager and SetupRendererCulling, since both paths read it when
    // deciding whether an invisible component may be listed.
    m_CullingType = type;
    if (type == kCullingAlwaysAnimate)
    {
        if (!m_UpdateNode.IsInList())
            AddToManager();
    }
    else if (type == kCullingBasedOnRenderers && !m_States.empty())
        SetupRendererCulling();
}

void Animation::AddToManager()
{
    // Unlinking first makes repeated calls harmless, and also takes the component off its list
    // when one of the checks below no longer holds.
    m_UpdateNode.RemoveFromList();
    AnimationUpdateLists* lists = GetAnimationUpdateLists();
    if (lists == nullptr || !GetEnabled() || !IsActive() || m_States.empty())
        return;
    // An invisible component is left out of the updates unless it is set to animate regardless.
    if (!m_Visible && m_CullingType != kCullingAlwaysAnimate)
        return;
    (m_AnimatePhysics ? lists->fixedList : lists->frameList).PushBack(m_UpdateNode);
}

void Animation::RemoveFromManager()
{
    m_UpdateNode.RemoveFromList();
}

void Animation::ClearRendererCulling()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

namespace
{
void CollectRenderers(Transform& transform, std::vector<Renderer*>& renderers)
{
    // Takes at most one renderer per game object, then goes through all children, so the whole
    // subtree counts for visibility.
    if (GameObject* gameObject = transform.GetGameObject())
    {
        if (Component* component = gameObject->QueryComponentDerivedFrom(25))
            renderers.push_back(static_cast<Renderer*>(component));
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderers(transform.GetChild(i), renderers);
}
}

void Animation::SetupRendererCulling()
{
    // Drops earlier registrations first, so that no renderer calls back twice.
    ClearRendererCulling();
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (root != nullptr)
        CollectRenderers(*root, m_CullingRenderers);
    for (Renderer* renderer : m_CullingRenderers)
        renderer->AddEvent(&Animation::OnRendererEvent, this);
    // Events report changes alone, so the starting visibility has to be read from the renderers
    // here.
    RecomputeVisibility();
}

void Animation::RecomputeVisibility()
{
    // One visible renderer is enough; with no renderers at all the component counts as invisible.
    bool visible = false;
    for (Renderer* renderer : m_CullingRenderers)
        visible |= renderer->IsVisibleInScene();
    ApplyVisibility(visible);
}

void Animation::ApplyVisibility(bool visible)
{
    m_Visible = visible;
    // Read before AddToManager, which unlinks the node on every call and so hides whether it was
    // listed.
    const bool wasListed = m_UpdateNode.IsInList();
    AddToManager();
    // A component coming into view catches up before it is drawn.
    if (!wasListed && m_UpdateNode.IsInList())
        UpdateAnimation(ComponentClockNow());
}

void Animation::OnRendererEvent(void* userData, Object* object, int eventKind)
{
    Animation& animation = *static_cast<Animation*>(userData);
    // Event 0 settles the answer by itself, while after event 1 another renderer may still be
    // visible, so all of them are asked again.
    if (eventKind == 0)
        animation.ApplyVisibility(true);
    else if (eventKind == 1)
        animation.RecomputeVisibility();
    else if (eventKind == kObjectEventWillDestroy)
    {
        auto& renderers = animation.m_CullingRenderers;
        // The dying renderer has to leave the list before visibility is recomputed, or it would be
        // queried as well. The last element fills its place, as the order does not matter.
        auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(static_cast<Component*>(object)));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animation.RecomputeVisibility();
    }
}

void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    // Loading may have changed the culling type, so old registrations go before the new type is
    // applied. Without states the setup is left to BuildAnimationStates.
    ClearRendererCulling();
    if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        SetupRendererCulling();
    GameObject* gameObject = GetGameObject();
    if (m_PlayAutomatically && (mode & (1 | 4 | 8)) != 0 && gameObject != nullptr && gameObject->IsActive())
        PlayDefaultAnimation(kPlayModeStopAll);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    Behaviour::Deactivate(operation);
    // Operation 1 leaves playback and bound targets as they are.
    if (operation == 1)
        return;
    Stop();
    FreeBoundTargets();
    // The targets were just freed, so the bindings are flagged for rebuilding.
    m_DirtyMask |= kAnimationRebuildBindings;
}

// ---------------------------------------------------------------------------------------------
// The update

namespace
{
// A state whose range ends at or before 0 (a one-key pose) has no normalized time: it takes no
// part in its layer's sync, which would otherwise divide by its length and leave every state of
// the layer at a NaN time and pose.
bool TakesPartInSync(const AnimationState& state, int layer)
{
    return state.GetEnabled() && state.GetLayer() == layer && state.GetRangeEnd() > 0.0f;
}
}

void Animation::SyncLayerTimes(int layer)
{
    // Averages speed and position as fractions of each clip's length, weighted, then scales them
    // back per clip. Two clips of 1 and 2 seconds at speed 1 and weight 0.5 average 0.75 cycles a
    // second, giving speeds 0.75 and 1.5, so both loop in 1.33 seconds.
    double weightSum = 0.0;
    double speedSum = 0.0;
    double timeSum = 0.0;
    for (AnimationState* state : m_States)
    {
        if (!TakesPartInSync(*state, layer))
            continue;
        // A negative weight counts as 0, so it cannot pull the average or cancel the sum.
        const double w = std::max(state->GetWeight(), 0.0f);
        const double length = state->GetRangeEnd();
        weightSum += w;
        speedSum += w * state->GetSpeed() / length;
        timeSum += w * state->GetTimeDouble() / length;
    }
    // Avoids dividing by almost nothing; the states then keep their own times and speeds.
    if (weightSum <= 0.0001)
        return;
    // States of weight 0 are moved too, so one that fades in later is already in step.
    for (AnimationState* state : m_States)
    {
        if (!TakesPartInSync(*state, layer))
            continue;
        const double length = state->GetRangeEnd();
        state->SetEffectiveSpeed(static_cast<float>(speedSum / weightSum * length));
        state->SetTime(static_cast<float>(timeSum / weightSum * length));
    }
}

void Animation::ProcessQueue(bool& needsSample)
{
    // A negative value means not yet computed. The longest remaining time is kept for all layers
    // and for the entry's own layer.
    float allLayers = -1.0f;
    float layerRemaining = -1.0f;
    int currentLayer = -1;
    for (size_t p = 0; p < m_Queue.size();)
    {
        const QueuedAnimation entry = m_Queue[p];
        const int layer = entry.state->GetLayer();
        const bool stopAll = (entry.playMode & kPlayModeStopAll) != 0;
        // The scan over the states is reused for following entries while it still fits: a stop-all
        // entry needs the overall value, others need the value for their own layer.
        const bool compute = stopAll ? allLayers < 0.0f : (layer != currentLayer || layerRemaining < 0.0f);
        if (compute)
        {
            allLayers = 0.0f;
            layerRemaining = 0.0f;
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            for (AnimationState* state : m_States)
            {
                if (!state->GetEnabled())
                    continue;
                const bool inLayer = state->GetLayer() == layer;
                if (state->GetWrapMode() >= kWrapModeLoop)
                {
                    // Wrap modes from loop upwards have no end, so entries behind them wait until
                    // that state is disabled.
                    allLayers = kInfinity;
                    if (inLayer)
                        layerRemaining = kInfinity;
                    continue;
                }
                const float remaining = state->GetRangeEnd() - state->GetTime();
                allLayers = std::max(allLayers, remaining);
                if (inLayer)
                    layerRemaining = std::max(layerRemaining, remaining);
            }
            currentLayer = layer;
        }
        const float compared = stopAll ? allLayers : layerRemaining;
        // An entry starts once the remaining time is no more than its fade: with a fade of 0.3 it
        // waits at 0.5 seconds left and starts at 0.3. With nothing playing the remaining time is
        // 0, so it starts at once.
        if (entry.fadeLength < compared)
        {
            ++p;
            continue;
        }
        CrossFadeState(*entry.state, entry.playMode, entry.fadeLength, false);
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(p));
        needsSample = true;
        // The started state now counts as playing, so the times are computed afresh; its own
        // length then holds back the next entry instead of both starting together.
        allLayers = layerRemaining = -1.0f;
    }
}

void Animation::UpdateAnimation(double time)
{
    // An update asked for from inside this one (a callback making the component visible) is
    // the one already running.
    if (m_UpdateDepth > 0)
        return;
    // While this is above 0, DeleteStateAt marks states instead of erasing them, which keeps the
    // index and pointers of the walk below valid.
    ++m_UpdateDepth;
    // Runs before the states advance, so they move on from the shared position at the shared
    // speed.
    for (int layer : m_SyncedLayers)
        SyncLayerTimes(layer);

    bool needsSample = false;
    // The fixed array covers the usual case without allocation; states beyond its size go to the
    // vector.
    AnimationState* justStopped[kMaxActiveStates];
    std::vector<AnimationState*> moreStopped;
    int stoppedCount = 0;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->GetEnabled() && !state->IsMarkedForRemoval())
        {
            const bool stopped = state->UpdateAnimation(time, *this);
            if (stopped && !state->IsMarkedForRemoval())
            {
                if (stoppedCount < kMaxActiveStates)
                    justStopped[stoppedCount++] = state;
                else
                    moreStopped.push_back(state);
            }
        }
        // Checked after the state has advanced, so one that has just been disabled does not ask
        // for a sample here.
        if (state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > 0.0001f)
            needsSample = true;
        m_DirtyMask |= state->TakeDirtyMask();
        if (state->IsMarkedForRemoval())
        {
            // Everything that may point at the state or its curves is cleared before the delete:
            // queue entries, the stopped list and clones sharing the curve array.
            RemoveQueueEntriesOf(state);
            for (int k = 0; k < stoppedCount; ++k)
                if (justStopped[k] == state)
                    justStopped[k] = justStopped[--stoppedCount];
            for (AnimationState* other : m_States)
                if (other != state && other->GetCurves() == state->GetCurves() && other->GetCurves() != nullptr)
                    other->ShareCurves(nullptr);
            m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(i));
            delete state;
            m_DirtyMask |= kAnimationResortStates;
            m_ActiveStateCount = 0;
            // The next state has moved into this index, so it is not advanced.
            continue;
        }
        ++i;
    }
    --m_UpdateDepth;

    ProcessQueue(needsSample);

    // States that ended in this update get one more sample. The setup calls must come before
    // SampleInternal and the matching cleanup calls after it, for the same states.
    for (int k = 0; k < stoppedCount; ++k)
        justStopped[k]->SetupLastFrameSample();
    for (AnimationState* state : moreStopped)
        state->SetupLastFrameSample();
    if (stoppedCount > 0 || !moreStopped.empty())
        needsSample = true;
    if (needsSample)
        SampleInternal();
    for (int k = 0; k < stoppedCount; ++k)
        justStopped[k]->CleanupLastFrameSample();
    for (AnimationState* state : moreStopped)
        state->CleanupLastFrameSample();
}

// ---------------------------------------------------------------------------------------------
// Network records

int Animation::GetNetworkStateCount()
{
    BuildAnimationStates();
    return static_cast<int>(m_States.size());
}

int Animation::WriteNetworkStates(uint8_t* buffer, size_t capacity)
{
    BuildAnimationStates();
    // A record takes 12 bytes: the enabled flag at 0, the weight at 4 and the time at 8, in the
    // machine's own byte order. States that do not fit are left out, so 30 bytes hold two records.
    const size_t count = std::min(m_States.size(), capacity / 12);
    for (size_t i = 0; i < count; ++i)
    {
        const AnimationState& state = *m_States[i];
        uint8_t* record = buffer + i * 12;
        record[0] = state.GetEnabled() ? 1 : 0;
        const float weight = state.GetWeight();
        const float time = state.GetTime();
        std::memcpy(record + 4, &weight, 4);
        std::memcpy(record + 8, &time, 4);
    }
    return static_cast<int>(count);
}

int Animation::ReadNetworkStates(const uint8_t* buffer, size_t length)
{
    BuildAnimationStates();
    // A peer's count is never trusted: at most one record per state and per 12 bytes given.
    const size_t count = std::min(m_States.size(), length / 12);
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* record = buffer + i * 12;
        float weight;
        float time;
        // Copied byte by byte because the buffer need not be aligned for floats.
        std::memcpy(&weight, record + 4, 4);
        std::memcpy(&time, record + 8, 4);
        // One NaN or infinite value would spread into the layer sums and the pose, so the whole
        // record is skipped, though it still counts in the result.
        if (!std::isfinite(weight) || !std::isfinite(time))
            continue;
        // Records carry no names and are matched by position, so both sides need the same states
        // in the same order.
        AnimationState& state = *m_States[i];
        state.SetEnabled(record[0] != 0);
        state.SetWeight(weight);
        state.SetTime(time);
    }
    return static_cast<int>(count);
}
