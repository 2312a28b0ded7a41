/*
 * Tweens a camera's orthographic size, reaching the camera through get_cachedCamera for both reads
 * and writes. Begin starts from the present size.
 */
#include "Kits/InterfaceToolkit/Tweens/TweenOrthoSize.h"

RevazErevav::Camera* TweenOrthoSize::get_cachedCamera()
{
    // Repeated while the reference is empty, so a camera added later is still found.
    if (!mCam)
        mCam = GetComponent<RevazErevav::Camera>();
    // Raises on a missing camera, as every use of one does.
    return mCam.operator->();
}

void TweenOrthoSize::OnUpdate(float factor, bool)
{
    // Not clamped: from 5 to 10, a factor of 1.2 gives -1 + 12 = 11.
    set_value(from * (1.0f - factor) + to * factor);
}

TweenOrthoSize* TweenOrthoSize::Begin(RevazErevav::GameObject* go, float duration, float to)
{
    TweenOrthoSize* comp = UITweener::Begin<TweenOrthoSize>(go, duration);
    if (comp == nullptr)
        return nullptr;
    comp->from = comp->get_value();
    comp->to = to;
    // Without a duration the end is written before returning, and the tween is left disabled.
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

SCRIPT_MEMBERS(TweenOrthoSize)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mCam).Private().NotSerialized();
    SCRIPT_METHOD(get_cachedCamera);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_orthoSize);
    SCRIPT_METHOD(set_orthoSize);
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(Begin);
}
