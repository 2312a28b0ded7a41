/*
 * Moves a transform part of the way to its target each frame, then reports the arrival and
 * disables itself. Update measures the arrival threshold while it is still zero and keeps it for
 * the rest of the run. Begin clears it only on a disabled spring, so retargeting a running one
 * keeps the threshold of its first start.
 */
#include "Kits/InterfaceToolkit/Tweens/SpringPosition.h"

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "ScriptEngine/Time.h"

SpringPosition::SpringPosition()
    : target(0.0f, 0.0f, 0.0f), strength(10.0f), worldSpace(false), ignoreTimeScale(false), updateScrollView(false),
      onFinished(nullptr), callWhenFinished(nullptr), mThreshold(0.0f)
{
}

void SpringPosition::Start()
{
    mTrans = get_transform();
    // The only lookup of the scroll view: updateScrollView has to be set before Start to have an
    // effect.
    if (updateScrollView)
        mSv = RIRITools::FindInParents<UIScrollView>(get_gameObject());
}

void SpringPosition::Update()
{
    if (!mTrans)
        mTrans = get_transform();
    const float delta = ignoreTimeScale ? RevazErevav::Time::get_unscaledDeltaTime() : RevazErevav::Time::get_deltaTime();
    RevazErevav::Transform* t = mTrans.Get();
    Vector3 p = worldSpace ? t->get_position() : t->get_localPosition();
    // Zero means not measured yet. A local start 100 units away gives 10000 * 0.00001 = 0.1, a
    // squared distance, so the spring arrives about 0.32 units from its target. Starting on the
    // target leaves zero, and the test below then counts as arrived at once.
    if (mThreshold == 0.0f)
        mThreshold = (target - p).get_sqrMagnitude() * (worldSpace ? 0.001f : 0.00001f);
    p = Vector3::Lerp(p, target, RIRIMath::SpringLerp(strength, delta));
    const bool arrived = mThreshold >= (target - p).get_sqrMagnitude();
    if (arrived)
        p = target;
    if (worldSpace)
        t->set_position(p);
    else
        t->set_localPosition(p);
    if (arrived)
    {
        // The final position is already written here, so listeners read the target place.
        NotifyListeners();
        set_enabled(false);
    }
    if (mSv)
        mSv->UpdateScrollbars(true);
}

void SpringPosition::NotifyListeners()
{
    // Set around both notifications, so a listener shared by several springs can tell which one
    // arrived.
    current = this;
    if (onFinished != nullptr)
        onFinished->Invoke();
    // Sent after the delegate, and only with both a receiver and a method name; a receiver without
    // that method is accepted silently.
    if (eventReceiver && callWhenFinished != nullptr && callWhenFinished->GetLength() > 0)
        eventReceiver->SendMessage(callWhenFinished, this, RevazErevav::SendMessageOptions::DontRequireReceiver);
    current = nullptr;
}

SpringPosition* SpringPosition::Begin(RevazErevav::GameObject* go, Vector3 pos, float strength)
{
    SpringPosition* sp = go->GetComponent<SpringPosition>();
    if (!RevazErevav::Object::op_Implicit(sp))
        sp = go->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    if (!sp->get_enabled())
    {
        sp->mThreshold = 0.0f;
        sp->set_enabled(true);
    }
    return sp;
}

SCRIPT_DELEGATE_MEMBERS(SpringPositionOnFinished);

SCRIPT_MEMBERS(SpringPosition)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(strength);
    SCRIPT_FIELD(worldSpace);
    SCRIPT_FIELD(ignoreTimeScale);
    SCRIPT_FIELD(updateScrollView);
    SCRIPT_FIELD(onFinished).NotSerialized();
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mThreshold).Private().NotSerialized();
    SCRIPT_FIELD(mSv).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Begin);
    SCRIPT_METHOD(NotifyListeners).Private();
}
