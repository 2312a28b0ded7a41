// The event arguments of a touch gesture (the gesture) and the handler type of the gesture events.
#pragma once

#include "Game/Framework/CvCallback.h"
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

// A handler of gesture events is a framework callback taking the input area and the arguments:
// void(const CvCallback&, CvGestureInputArea* sender, CvGestureEventArgs* args). An event's
// handlers are raised in the order added.
struct CvGestureEventHandler
{
    static CvCallback* Make(void (*body)(const CvCallback&, CvGestureInputArea*, CvGestureEventArgs*),
                            ScriptObject* target = nullptr)
    {
        return CvCallback::Make(body, target);
    }
    static void Invoke(const CvCallback* handler, CvGestureInputArea* sender, CvGestureEventArgs* args)
    {
        handler->Call<void, CvGestureInputArea*, CvGestureEventArgs*>(sender, args);
    }
};
