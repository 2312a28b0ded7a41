// The event arguments of a touch gesture: the gesture.
#pragma once

#include "Game/Framework/UI/GestureFaces.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class CvGestureEventArgs : public System::EventArgs
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvGestureEventArgs, System::EventArgs, kGameAssemblyName, "", "CvGestureEventArgs")
public:
    explicit CvGestureEventArgs(CvGesture* g) : m_gesture(g) {}
    CvGestureEventArgs() = default;
    CvGesture* get_gesture() const { return m_gesture; }

    CvGesture* m_gesture = nullptr;
};
