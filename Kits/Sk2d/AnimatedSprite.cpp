/*
 * Keeps the older sprite interface working on top of a separate animator component. Each instance
 * call reaches the animator through get_Animator, which finds or adds it on first use. OnEnable
 * points the animator's two callbacks at the proxy handlers here, which translate their arguments
 * and pass them to this sprite's own delegates; OnDisable clears them again.
 */
#include "Kits/Sk2d/AnimatedSprite.h"

#include <string>

#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;

namespace
{
// Walks the class's methods and returns the first with exactly this name, or null when none has
// it. Overloads are not told apart, so a handler looked up here needs a name of its own.
const ScriptMethod* AnimatedSpriteMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<sk2dAnimatedSprite>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}
}

sk2dSpriteAnimator* sk2dAnimatedSprite::get_Animator()
{
    if (!_animator)
    {
        // An animator already on the object is adopted with its own settings. Only one added here
        // is given this sprite's library, clip id and autoplay flag, and only once: later changes
        // to those fields do not reach it.
        _animator = GetComponent<sk2dSpriteAnimator>();
        if (!_animator)
        {
            auto* added = get_gameObject()->AddComponent<sk2dSpriteAnimator>();
            added->library = anim;
            added->defaultClipId = clipId;
            added->playAutomatically = playAutomatically;
            _animator = added;
        }
    }
    return _animator.Get();
}

void sk2dAnimatedSprite::Play()
{
    // The id comes from the animator, not from this sprite's clipId, since the two can differ once
    // the animator exists.
    if (Clip* clip = get_Animator()->GetClipById(get_Animator()->defaultClipId))
        get_Animator()->Play(clip);
}

void sk2dAnimatedSprite::Play(float clipStartTime)
{
    if (Clip* clip = get_Animator()->GetClipById(get_Animator()->defaultClipId))
        get_Animator()->PlayFrom(clip, clipStartTime);
}

void sk2dAnimatedSprite::PlayFromFrame(int32_t frame)
{
    if (Clip* clip = get_Animator()->GetClipById(get_Animator()->defaultClipId))
        get_Animator()->PlayFromFrame(clip, frame);
}

void sk2dAnimatedSprite::Play(ScriptString* name)
{
    sk2dSpriteAnimator* animator = get_Animator();
    animator->Play(animator->GetClipByNameVerbose(name));
}

void sk2dAnimatedSprite::PlayFromFrame(ScriptString* name, int32_t frame)
{
    sk2dSpriteAnimator* animator = get_Animator();
    animator->PlayFromFrame(animator->GetClipByNameVerbose(name), frame);
}

sk2dAnimatedSprite* sk2dAnimatedSprite::AddComponent(SE::GameObject* go, sk2dSpriteAnimation* animation, int32_t id)
{
    // The clip's first frame supplies the collection and sprite id the new component starts with,
    // so the clip needs at least one frame.
    Clip* clip = At(Required(animation)->clips, id);
    sk2dSpriteAnimationFrame* first = Required(At(Required(clip)->frames, 0));
    auto* sprite = sk2dBaseSprite::AddComponent<sk2dAnimatedSprite>(go, first->spriteCollection.Get(), first->spriteId);
    sprite->anim = animation;
    // The animator came with the component's OnEnable, before the library was known.
    if (!sprite->get_Animator()->library)
        sprite->get_Animator()->library = animation;
    return sprite;
}

void sk2dAnimatedSprite::Start()
{
    get_Animator();
}

void sk2dAnimatedSprite::OnEnable()
{
    sk2dSpriteAnimator* animator = get_Animator();
    // Plain assignment, not a combine: it replaces whatever handler the animator had.
    animator->AnimationCompleted =
        ScriptDelegateCreate<AnimationCompletedEvent>(this, AnimatedSpriteMethod("ProxyCompletedHandler"));
    animator->AnimationEventTriggered =
        ScriptDelegateCreate<AnimationEventTriggeredEvent>(this, AnimatedSpriteMethod("ProxyEventTriggeredHandler"));
}

void sk2dAnimatedSprite::OnDisable()
{
    // Tests the field rather than calling get_Animator, so that disabling never adds a component.
    if (_animator)
    {
        _animator->AnimationCompleted = nullptr;
        _animator->AnimationEventTriggered = nullptr;
    }
}

void sk2dAnimatedSprite::ProxyCompletedHandler(sk2dSpriteAnimator* animator, Clip* clip)
{
    if (animationCompleteDelegate == nullptr)
        return;
    // Listeners get a clip id instead of the clip; it is -1 when there is no animator or it has no
    // library.
    const int32_t index = animator != nullptr && animator->library ? animator->library->GetClipIdByName(clip) : -1;
    animationCompleteDelegate->Invoke(this, index);
}

void sk2dAnimatedSprite::ProxyEventTriggeredHandler(sk2dSpriteAnimator*, Clip* clip, int32_t frame)
{
    // The frame object is looked up from its index, so listeners receive both.
    if (animationEventDelegate != nullptr)
        animationEventDelegate->Invoke(this, clip, At(Required(clip)->frames, frame), frame);
}

SCRIPT_DELEGATE_MEMBERS(AnimationCompleteDelegate);
SCRIPT_DELEGATE_MEMBERS(AnimationEventDelegate);

SCRIPT_MEMBERS(sk2dAnimatedSprite)
{
    SCRIPT_FIELD(_animator).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(anim);
    SCRIPT_FIELD(clipId);
    SCRIPT_FIELD(playAutomatically);
    SCRIPT_FIELD(createCollider);
    SCRIPT_FIELD(animationCompleteDelegate).NotSerialized();
    SCRIPT_FIELD(animationEventDelegate).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(ProxyCompletedHandler);
    SCRIPT_METHOD(ProxyEventTriggeredHandler);
}
