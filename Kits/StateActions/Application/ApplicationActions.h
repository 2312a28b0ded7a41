// The application and the engine's global services from machines: quitting, running in the
// background, keeping the owner's hierarchy across loads, loading and restarting levels (the
// background forms finish when the engine reports the load done), scaling game time, reading
// time, the screen size and the local date, putting a body to sleep and saving a screenshot into
// the user's pictures folder.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "ScriptEngine/AsyncOperation.h"

namespace StateWorks::StateKit::Actions
{
class ApplicationQuit : public FsmStateAction
{
    STATE_ACTION_CLASS(ApplicationQuit)
public:
    void Reset() override {}
    void OnEnter() override;
};

class ApplicationRunInBackground : public FsmStateAction
{
    STATE_ACTION_CLASS(ApplicationRunInBackground)
public:
    FsmBool* runInBackground;

    void Reset() override;
    void OnEnter() override;
};

// Keeps the root of the owner's hierarchy, whatever gameObject names.
class DontDestroyOnLoad : public FsmStateAction
{
    STATE_ACTION_CLASS(DontDestroyOnLoad)
public:
    FsmOwnerDefault* gameObject;

    void Reset() override;
    void OnEnter() override;
};

class RestartLevel : public FsmStateAction
{
    STATE_ACTION_CLASS(RestartLevel)
public:
    void OnEnter() override;
};

class GetScreenWidth : public FsmStateAction
{
    STATE_ACTION_CLASS(GetScreenWidth)
public:
    FsmFloat* storeScreenWidth;

    void Reset() override;
    void OnEnter() override;
};

class GetScreenHeight : public FsmStateAction
{
    STATE_ACTION_CLASS(GetScreenHeight)
public:
    FsmFloat* storeScreenHeight;

    void Reset() override;
    void OnEnter() override;
};

class Sleep : public FsmStateAction
{
    STATE_ACTION_CLASS(Sleep)
public:
    FsmOwnerDefault* gameObject;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSleep();
};

// The local date and time written with a date-time pattern (invariant culture).
class GetSystemDateTime : public FsmStateAction
{
    STATE_ACTION_CLASS(GetSystemDateTime)
public:
    FsmString* storeString;
    FsmString* format;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
};

class GetTimeInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetTimeInfo)
public:
    enum class TimeInfo : int32_t
    {
        DeltaTime = 0,
        TimeScale = 1,
        SmoothDeltaTime = 2,
        TimeInCurrentState = 3,
        TimeSinceStartup = 4,
        TimeSinceLevelLoad = 5,
        RealTimeSinceStartup = 6,
        RealTimeInCurrentState = 7
    };

    int32_t getInfo; // TimeInfo
    FsmFloat* storeValue;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetTimeInfo(); }

private:
    void DoGetTimeInfo();
};

class LoadLevel : public FsmStateAction
{
    STATE_ACTION_CLASS(LoadLevel)
public:
    FsmString* levelName;
    bool additive;
    bool async;
    FsmEvent* loadedEvent;
    FsmBool* dontDestroyOnLoad;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    RevazErevav::AsyncOperation* asyncOperation = nullptr;
};

class LoadLevelNum : public FsmStateAction
{
    STATE_ACTION_CLASS(LoadLevelNum)
public:
    FsmInt* levelIndex;
    bool additive;
    FsmEvent* loadedEvent;
    FsmBool* dontDestroyOnLoad;

    void Reset() override;
    void OnEnter() override;
};

// The time scale, and the fixed step kept at the same number of steps per real second (scale x
// 0.02 s) whatever adjustFixedDeltaTime holds.
class ScaleTime : public FsmStateAction
{
    STATE_ACTION_CLASS(ScaleTime)
public:
    FsmFloat* timeScale;
    FsmBool* adjustFixedDeltaTime;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoTimeScale(); }

private:
    void DoTimeScale();
};

// A PNG of the screen in the pictures folder as <filename>.png, or with autoNumber the first free
// <filename><n>.png, counting on from the last number this action used. An empty name does
// nothing and never finishes; a name that would leave the folder ("/", "\" or "..") captures
// nothing, is reported and finishes.
class TakeScreenshot : public FsmStateAction
{
    STATE_ACTION_CLASS(TakeScreenshot)
public:
    FsmString* filename;
    bool autoNumber;

    void Reset() override;
    void OnEnter() override;

private:
    int32_t screenshotCount = 0;
};
}
