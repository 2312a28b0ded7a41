// Trigger frames as the legacy animation's events hand them over (texture, pivot, material,
// depth, visibility, collider and user triggers), their forced firing, the bone colliders'
// messages and the listeners that hear them.
#include "Kits/BoneAnimation/BoneAnimation.h"

namespace ZiruvoZedez
{
using RevazErevav::AnimationState;
using RevazErevav::Vector3;

namespace
{
// Compares through DelegateEquals instead of by pointer, so two separate delegate objects that
// compare equal count as one listener.
template <class D>
bool ListenerListContains(BoneList<D*>* list, D* listener)
{
    for (int32_t i = 0; i < list->Count(); ++i)
        if (ScriptRuntime::DelegateEquals((*list)[i], listener))
            return true;
    return false;
}

// A null listener, or one equal to an entry already in the list, is dropped without a message.
// Registering twice therefore still gives one call per event, and a single removal undoes it.
template <class D>
void AddListener(BoneList<D*>* list, D* listener)
{
    if (listener != nullptr && !ListenerListContains(list, listener))
        list->Add(listener);
}

// Stops at the first match, which is enough because AddListener lets no equal entries in. The
// remaining listeners keep their calling order, and a listener that was not registered leaves the
// list as it is.
template <class D>
void RemoveListener(BoneList<D*>* list, D* listener)
{
    for (int32_t i = 0; i < list->Count(); ++i)
        if (ScriptRuntime::DelegateEquals((*list)[i], listener))
        {
            BoneListRemoveAt(list, i);
            return;
        }
}
}

// The event's int parameter is an index into triggerFrames. With 5 trigger frames the indices 0 to
// 4 fire; 5 is logged and ignored. The upper number in the message is the length, which is itself
// not a valid index.
void BoneAnimation::AnimationEvent_Triggered(RevazErevav::AnimationEvent* animationEvent)
{
    const int32_t index = animationEvent->get_intParameter();
    if (triggerFrames == nullptr || index < 0 || index >= triggerFrames->GetLength())
    {
        BoneLogError(("Trigger frame [" + std::to_string(index) + "] is outside the range [0.." +
                      std::to_string(triggerFrames != nullptr ? triggerFrames->GetLength() : 0) + "]")
                         .c_str());
        return;
    }
    AnimationEventTrigger((*triggerFrames)[index]);
}

// Applies a trigger frame bone by bone: first the check of which layer owns the bone, then user
// triggers, then texture, depth and collider. Bones are independent, so one that is skipped does
// not stop the rest.
void BoneAnimation::AnimationEventTrigger(TriggerFrame* triggerFrame)
{
    if (triggerFrame == nullptr || !mAnimation)
        return;
    ScriptString* name = GetAnimationClipName(triggerFrame->clipIndex);
    AnimationState* state = mAnimation->GetState(name);
    // Layer, speed and length all come from the animation state, so a clip without a state on the
    // Animation component changes nothing.
    if (state == nullptr)
        return;
    const int32_t layer = state->get_layer();
    bool rebuild = false;
    // BoneListCount answers 0 for a null list, so a trigger frame without bones simply falls
    // through.
    for (int32_t i = 0; i < BoneListCount(triggerFrame->triggerFrameBones); ++i)
    {
        TriggerFrameBone* frameBone = (*triggerFrame->triggerFrameBones)[i];
        const int32_t n = frameBone->boneNodeIndex;
        if (n < 0 || n >= BoneCount())
            continue;
        AnimationBone* bone = BoneAt(n);
        TriggerFrameBoneCurrent* current =
            mCurrentTriggerFrameBones != nullptr && n < mCurrentTriggerFrameBones->GetLength()
                ? (*mCurrentTriggerFrameBones)[n]
                : nullptr;
        if (current == nullptr)
        {
            // Stored data without the bone's trigger state: the trigger still applies, with no
            // record of the layer that owns the bone.
            BoneLogError(("Bone [" + BoneText(bone->boneName) + "] has no entry in mCurrentTriggerFrameBones").c_str());
        }
        else
        {
            // A higher-layer animation that still plays owns the bone.
            if (layer < current->animationLayer && current->animationName != nullptr &&
                mAnimation->IsPlaying(current->animationName))
                continue;
            // Records this clip as the bone's owner for later triggers. Say layer 2 owns the bone
            // and still plays: a trigger from layer 1 skips the bone altogether, user trigger
            // included, while one from layer 2 or 3 takes over. Once the layer 2 clip has stopped,
            // layer 1 can take the bone as well.
            current->animationName = name;
            current->animationLayer = layer;
        }

        // Listeners run before this bone's texture, depth and collider changes, so they still see
        // the bone as it was before the trigger.
        if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::UserTrigger))
        {
            // One event object is refilled for every user trigger, so a listener that needs the
            // values after its call has to copy them.
            UserTriggerEvent* event = _lastUserTriggerEvent;
            const float speed = state->get_speed();
            event->boneAnimation = this;
            event->boneName = bone->boneName;
            event->clipIndex = triggerFrame->clipIndex;
            event->animationName = name;
            event->frame = triggerFrame->frame;
            // Speed acts as frames per second here: frame 12 at speed 24 gives a time of 0.5.
            event->time = static_cast<float>(triggerFrame->frame) / (speed != 0.0f ? speed : 1.0f);
            // A clip of no length (a one-frame pose) counts as one frame long, as a speed of 0
            // counts as 1 above, so that listeners never read the NaN of 0 / 0.
            const float length = state->get_length();
            // Length is measured in frames as well, so frame 12 of a clip of length 48 gives 0.25.
            event->normalizedTime = static_cast<float>(triggerFrame->frame) / (length != 0.0f ? length : 1.0f);
            event->boneNodeIndex = n;
            event->boneTransform = bone->boneTransform;
            event->spriteTransform = bone->spriteTransform;
            event->tag = frameBone->userTriggerTag;
            // Count is read again on each pass, so a listener that a callback registers is still
            // called for this event.
            for (int32_t l = 0; l < _userTriggerDelegates->Count(); ++l)
                (*_userTriggerDelegates)[l]->Invoke(event);
        }

        // Called for every bone, even when no texture type is set, because it also makes a hidden
        // bone visible again.
        const bool textureRebuild = FireTextureTrigger(frameBone);
        if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeDepth))
        {
            // A depth trigger asks for a rebuild even if the depth stays the same.
            bone->depth = frameBone->depth;
            rebuild = true;
        }
        else if (textureRebuild)
            rebuild = true;

        if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeCollider))
        {
            ColliderSM* collider = frameBone->collider;
            // Collider sizes are stored unscaled. With a scale of 0.5, a box of (4, 2, 1) becomes
            // (2, 1, 0.5).
            const float s = mFinalImportScale;
            // This is the layer of the game object, not the animation state's layer held in the
            // variable layer above.
            const int32_t ownLayer = get_gameObject()->get_layer();
            // A missing collider and the type None mean the same: both shapes go off and the bone
            // returns to the game object's layer.
            if (collider == nullptr || collider->type == COLLIDER_TYPE::None)
            {
                bone->TurnOffBoxCollider();
                bone->TurnOffSphereCollider();
                bone->SetLayer(ownLayer);
            }
            else
            {
                // Turning on one shape always turns off the other, so a bone never keeps both. Any
                // type other than None and Box is handled as a sphere.
                if (collider->type == COLLIDER_TYPE::Box)
                {
                    bone->TurnOnBoxCollider(collider->center * s, collider->boxSize * s, collider->tag);
                    bone->TurnOffSphereCollider();
                }
                else
                {
                    bone->TurnOffBoxCollider();
                    bone->TurnOnSphereCollider(collider->center * s, collider->sphereRadius * s, collider->tag);
                }
                bone->SetTrigger(collider->isTrigger);
                bone->SetLayer(collider->useAnimationLayer ? ownLayer : collider->layer);
            }
        }
    }
    // The rebuild waits until all bones are done, so several changes in one trigger frame cost a
    // single GenerateMesh.
    if (rebuild)
        GenerateMesh();
}

// Returns whether the caller has to regenerate the mesh. Visibility and material changes need
// that; texture and pivot changes are written straight into the existing mesh and do not. The bone
// index is used unchecked, so callers must have validated it.
bool BoneAnimation::FireTextureTrigger(TriggerFrameBone* frameBone)
{
    const int32_t n = frameBone->boneNodeIndex;
    AnimationBone* bone = BoneAt(n);
    // Hiding wins over every other type in the same trigger. It returns before the record at the
    // end, so the last applied texture trigger stays available for replay.
    if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::HideTexture))
    {
        if (!bone->visible)
            return false;
        bone->visible = false;
        return true;
    }
    bool rebuild = false;
    // Any trigger without HideTexture shows a hidden bone, even one that only carries a collider
    // change or a user trigger.
    if (!bone->visible)
    {
        bone->visible = true;
        rebuild = true;
    }
    bool applied = false;
    if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeMaterial))
    {
        bone->materialIndex = frameBone->materialIndex;
        rebuild = true;
        applied = true;
    }
    if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeTexture))
    {
        // Each bone owns four consecutive vertices, so bone 3 fills 12 to 15. The corners go in as
        // upper left, bottom left, bottom right, upper right.
        SetVertexData(4 * n, frameBone->upperLeft, frameBone->bottomLeft, frameBone->bottomRight,
                      frameBone->upperRight);
        // The array is updated even when there is no mesh; if there is one, the whole array is
        // assigned again to pass the change on.
        if (mMesh)
            mMesh->set_vertices(mVertices);
        SetBoneUV(4 * n, frameBone->uv);
        if (mMesh)
            mMesh->set_uv(mUVs);
        applied = true;
    }
    if (frameBone->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangePivot))
    {
        // A pivot change moves the four corners only and leaves the UVs alone.
        SetVertexData(4 * n, frameBone->upperLeft, frameBone->bottomLeft, frameBone->bottomRight,
                      frameBone->upperRight);
        if (mMesh)
            mMesh->set_vertices(mVertices);
        applied = true;
    }
    // Only material, texture and pivot triggers are remembered, so a later collider or user
    // trigger does not displace the one to replay.
    if (applied)
        (*_lastTriggerFrameBoneArray)[n] = frameBone;
    return rebuild;
}

// Replays the last recorded trigger of a bone. True means the mesh must be regenerated, which is
// left to the caller. False covers an unknown name, a bone with nothing recorded and a replay that
// needed no rebuild.
bool BoneAnimation::FireLastTextureAnimationEvent(ScriptString* boneName)
{
    const int32_t n = GetBoneNodeIndexFromBoneName(boneName);
    if (n == -1 || (*_lastTriggerFrameBoneArray)[n] == nullptr)
        return false;
    return FireTextureTrigger((*_lastTriggerFrameBoneArray)[n]);
}

void BoneAnimation::ForceAnimationEvent(ScriptString* animationName, int32_t frame)
{
    const int32_t clipIndex = GetAnimationClipIndex(animationName);
    if (clipIndex == -1)
    {
        BoneLogError(("ForceAnimationEvent: Could not find an animation clip with name [" + BoneText(animationName) +
                      "]")
                         .c_str());
        return;
    }
    ForceAnimationEvent(clipIndex, frame);
}

// Fires the first trigger frame that matches both clip and frame exactly; if none matches, nothing
// happens and nothing is logged. The layer check in AnimationEventTrigger still applies, so a bone
// owned by a playing higher layer is skipped even when forced.
void BoneAnimation::ForceAnimationEvent(int32_t clipIndex, int32_t frame)
{
    if (!ClipIndexOK(clipIndex))
    {
        BoneLogError(("ForceAnimationEvent: Could not find an animation clip at index [" + std::to_string(clipIndex) +
                      "]")
                         .c_str());
        return;
    }
    const int32_t count = triggerFrames != nullptr ? triggerFrames->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        TriggerFrame* triggerFrame = (*triggerFrames)[i];
        if (triggerFrame != nullptr && triggerFrame->clipIndex == clipIndex && triggerFrame->frame == frame)
        {
            AnimationEventTrigger(triggerFrame);
            return;
        }
    }
}

// The name of the bone at the bone's node index; a node index outside the bones (damaged stored
// data) gives the bone's own name rather than a read past the bone array.
ScriptString* BoneAnimation::NameOfNode(AnimationBone* animationBone)
{
    const int32_t n = animationBone->boneNodeIndex;
    return n >= 0 && n < BoneCount() ? BoneAt(n)->boneName : animationBone->boneName;
}

// Refills one shared event object and hands it to each listener in order of registration, so its
// values last only until the next collider message.
void BoneAnimation::ColliderTrigger(TRIGGER_TYPE triggerType, AnimationBone* animationBone,
                                    RevazErevav::Collider* otherCollider, ScriptString* tag)
{
    ColliderTriggerEvent* event = _lastColliderTriggerEvent;
    event->triggerType = triggerType;
    event->boneAnimation = this;
    event->boneNodeIndex = animationBone->boneNodeIndex;
    event->boneName = NameOfNode(animationBone);
    event->otherCollider = otherCollider;
    // If the other collider is missing, the point is the zero vector, which looks the same as a
    // real contact at the origin.
    event->otherColliderClosestPointToBone = RevazErevav::Object::op_Implicit(otherCollider)
                                                 ? otherCollider->ClosestPointOnBounds(
                                                       animationBone->boneTransform->get_position())
                                                 : Vector3(0.0f, 0.0f, 0.0f);
    event->tag = tag;
    for (int32_t l = 0; l < _colliderTriggerDelegates->Count(); ++l)
        (*_colliderTriggerDelegates)[l]->Invoke(event);
}

// Works like ColliderTrigger, with its own shared event and listener list. The collision object is
// passed on unread.
void BoneAnimation::Collision(COLLISION_TYPE collisionType, AnimationBone* animationBone,
                              RevazErevav::Collision* collision, ScriptString* tag)
{
    CollisionEvent* event = _lastCollisionEvent;
    event->collisionType = collisionType;
    event->boneAnimation = this;
    event->boneNodeIndex = animationBone->boneNodeIndex;
    event->boneName = NameOfNode(animationBone);
    event->collision = collision;
    event->tag = tag;
    for (int32_t l = 0; l < _collisionDelegates->Count(); ++l)
        (*_collisionDelegates)[l]->Invoke(event);
}

// Each of the three kinds of event has its own list, but all go through the same helpers and so
// share the rules for nulls and duplicates.
void BoneAnimation::RegisterUserTriggerDelegate(UserTriggerDelegate* listener)
{
    AddListener(_userTriggerDelegates, listener);
}

void BoneAnimation::UnregisterUserTriggerDelegate(UserTriggerDelegate* listener)
{
    RemoveListener(_userTriggerDelegates, listener);
}

void BoneAnimation::RegisterColliderTriggerDelegate(ColliderTriggerDelegate* listener)
{
    AddListener(_colliderTriggerDelegates, listener);
}

void BoneAnimation::UnregisterColliderTriggerDelegate(ColliderTriggerDelegate* listener)
{
    RemoveListener(_colliderTriggerDelegates, listener);
}

void BoneAnimation::RegisterCollisionDelegate(CollisionDelegate* listener)
{
    AddListener(_collisionDelegates, listener);
}

void BoneAnimation::UnregisterCollisionDelegate(CollisionDelegate* listener)
{
    RemoveListener(_collisionDelegates, listener);
}
}
