// A component that runs a callback stored in the scene when the button on its object is clicked;
// the contracts and event types of touch gestures (a recogniser offers these; none exists in the
// game yet) and the equality comparer of integer keys.
#pragma once

#include "Game/Framework/UI/Controls.h"
#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "ScriptEngine/PhysicsTypes.h"

// Runs its stored callback on every click of the button on its object while enabled.
class EventOnClick : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EventOnClick, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "EventOnClick")
public:
    void OnEnable();
    void OnDisable();
    // An empty callback is a null-reference error.
    void HandleClicked();

    EventDelegate* m_clickDelegate = nullptr;
    // Found once and kept.
    CvUIBtn* m_cachedButton = nullptr;
};

enum class CvGestureType : int32_t
{
    TAP = 0,
    SWIPE = 1,
    HOLD = 2
};
SCRIPT_ENUM(CvGestureType, kGameAssemblyName, "", "CvGestureType");

struct CvGesture;

// Gesture events: void(const CvCallback&, CvGestureInputArea* sender, CvGestureEventArgs* args).
struct CvGestureInputArea
{
    SCRIPT_VIRTUAL_INTERFACE(CvGestureInputArea, kGameAssemblyName, "", "CvGestureInputArea")
public:
    virtual ~CvGestureInputArea() = default;
    virtual void add_GestureStarted(CvCallback* callback) = 0;
    virtual void remove_GestureStarted(CvCallback* callback) = 0;
    virtual void add_GestureCompleted(CvCallback* callback) = 0;
    virtual void remove_GestureCompleted(CvCallback* callback) = 0;
    virtual bool get_inputEnabled() = 0;
    virtual void set_inputEnabled(bool value) = 0;
};

struct CvGesture
{
    SCRIPT_VIRTUAL_INTERFACE(CvGesture, kGameAssemblyName, "", "CvGesture")
public:
    virtual ~CvGesture() = default;
    virtual void add_GestureUpdated(CvCallback* callback) = 0;
    virtual void remove_GestureUpdated(CvCallback* callback) = 0;
    virtual void add_GestureComplete(CvCallback* callback) = 0;
    virtual void remove_GestureComplete(CvCallback* callback) = 0;
    virtual ScriptString* get_gestureId() = 0;
    virtual CvGestureType get_gestureType() = 0;
    virtual RevazErevav::Vector3 get_screenPosCur() = 0;
    virtual RevazErevav::Vector3 get_screenPosDelta() = 0;
    virtual RevazErevav::Vector3 get_screenPosOrig() = 0;
    virtual RevazErevav::Vector3 get_currentPos() = 0;
    virtual RevazErevav::Vector3 get_deltaPos() = 0;
    virtual float get_curGestureDur() = 0;
    virtual ScriptArrayOf<RevazErevav::RaycastHit>* RaycastAll(int32_t layerMask) = 0;
};

class CvGestureEventArgs : public System::EventArgs
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvGestureEventArgs, System::EventArgs, kGameAssemblyName, "", "CvGestureEventArgs")
public:
    explicit CvGestureEventArgs(CvGesture* g) : m_gesture(g) {}
    CvGestureEventArgs() = default;
    CvGesture* get_gesture() const { return m_gesture; }

    CvGesture* m_gesture = nullptr;
};

class IntEqualityComparer : public ScriptObject
{
    SCRIPT_CLASS(IntEqualityComparer, ScriptObject, kGameAssemblyName, "", "IntEqualityComparer")
public:
    bool Equals(int32_t x, int32_t y) { return x == y; }
    int32_t GetHashCode(int32_t i) { return i; }
};
