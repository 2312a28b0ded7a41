// The contracts of touch gestures: an input area that recognises gestures, and a gesture with its
// updates and completion (a recogniser offers these; none exists in the game yet).
//
// Holds CvGestureType, CvGestureInputArea and CvGesture.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/PhysicsTypes.h"

enum class CvGestureType : int32_t
{
    TAP = 0,
    SWIPE = 1,
    HOLD = 2
};
SCRIPT_ENUM(CvGestureType, kGameAssemblyName, "", "CvGestureType");

// Gesture events take CvGestureEventHandler callbacks (CvGestureEventArgs.h).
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
