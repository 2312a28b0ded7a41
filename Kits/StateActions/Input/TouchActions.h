// Actions on the touch screen: the number of touches, one finger's data, an event per touch
// phase, touches on a GUI element and on a scene object, and a four-way swipe of the first
// finger. A None fingerId lets every touch through; a set one only that finger's.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "ScriptEngine/GUIElements.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Values/Vectors.h"

namespace StateWorks::StateKit::Actions
{
// Phase numbers as the touches give them.
struct TouchPhases
{
    static constexpr int32_t Began = 0;
    static constexpr int32_t Moved = 1;
    static constexpr int32_t Stationary = 2;
    static constexpr int32_t Ended = 3;
    static constexpr int32_t Canceled = 4;
};

class GetTouchCount : public FsmStateAction
{
    STATE_ACTION_CLASS(GetTouchCount)
public:
    FsmInt* storeCount;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetTouchCount(); }

private:
    void DoGetTouchCount();
};

// Positions in pixels, or across the screen in 0..1 by the screen size taken on entry.
class GetTouchInfo : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(GetTouchInfo)
public:
    GetTouchInfo();

    FsmInt* fingerId;
    FsmBool* normalize;
    FsmVector3* storePosition;
    FsmFloat* storeX;
    FsmFloat* storeY;
    FsmVector3* storeDeltaPosition;
    FsmFloat* storeDeltaX;
    FsmFloat* storeDeltaY;
    FsmFloat* storeDeltaTime;
    FsmInt* storeTapCount;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetTouchInfo(); }

private:
    void DoGetTouchInfo();

    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
};

// Sends once for every touch of the phase in the frame.
class TouchEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(TouchEvent)
public:
    FsmInt* fingerId;
    int32_t touchPhase;
    FsmEvent* sendEvent;
    FsmInt* storeFingerId;

    void Reset() override;
    void OnUpdate() override;
};

// Touches on the target's GUI texture (or GUI text): the phase's event on a hit, notTouching
// for every touch off the element; nothing at all while no finger is down.
class TouchGUIEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(TouchGUIEvent)
public:
    struct OffsetOptions
    {
        static constexpr int32_t TopLeft = 0;
        static constexpr int32_t Center = 1;
        static constexpr int32_t TouchStart = 2;
    };

    FsmOwnerDefault* gameObject;
    FsmInt* fingerId;
    FsmEvent* touchBegan;
    FsmEvent* touchMoved;
    FsmEvent* touchStationary;
    FsmEvent* touchEnded;
    FsmEvent* touchCanceled;
    FsmEvent* notTouching;
    FsmInt* storeFingerId;
    FsmVector3* storeHitPoint;
    FsmBool* normalizeHitPoint;
    FsmVector3* storeOffset;
    int32_t relativeTo;
    FsmBool* normalizeOffset;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoTouchGUIEvent(); }

private:
    void DoTouchGUIEvent();
    void DoTouch(const RevazErevav::Touch& touch);
    void DoTouchOffset(RevazErevav::Vector3 touchPos);

    RevazErevav::Vector3 touchStartPos = {};
    RevazErevav::GUIElement* guiElement = nullptr;
};

// The first touch whose ray from the main camera hits the target sends its phase's event.
class TouchObjectEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(TouchObjectEvent)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* pickDistance;
    FsmInt* fingerId;
    FsmEvent* touchBegan;
    FsmEvent* touchMoved;
    FsmEvent* touchStationary;
    FsmEvent* touchEnded;
    FsmEvent* touchCanceled;
    FsmInt* storeFingerId;
    FsmVector3* storeHitPoint;
    FsmVector3* storeHitNormal;

    void Reset() override;
    void OnUpdate() override;
};

// A swipe of the first finger longer than a share of the screen's diagonal (taken on entry),
// sent by its direction's quarter; the start survives leaving and re-entering the state.
class SwipeGestureEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(SwipeGestureEvent)
public:
    FsmFloat* minSwipeDistance;
    FsmEvent* swipeLeftEvent;
    FsmEvent* swipeRightEvent;
    FsmEvent* swipeUpEvent;
    FsmEvent* swipeDownEvent;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void TestForSwipeGesture(const RevazErevav::Touch& touch);

    float screenDiagonalSize = 0.0f;
    float minSwipeDistancePixels = 0.0f;
    bool touchStarted = false;
    RevazErevav::Vector2 touchStartPos = {};
};
}
