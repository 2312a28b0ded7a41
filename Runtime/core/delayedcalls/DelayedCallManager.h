// DelayedCallManager: callbacks run later on behalf of an engine object (script Start,
// coroutine waits, Invoke, delayed destruction), ordered by due time on the TimeManager's
// clock and run by passes that the player loop makes at fixed points of the frame.
#pragma once

#include <cmath>
#include <map>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"

using DelayedCallCallback = void (*)(Object* object, void* userData);
using DelayedCallCleanup = void (*)(void* userData);
using DelayedCallPredicate = bool (*)(void* userData, void* predicateData);

// Where in the frame a call may run; a pass runs the calls whose mode shares a bit with its mask.
enum DelayedCallMode : int32_t
{
    kRunFixedFrameRate = 1,        // after each fixed step
    kRunDynamicFrameRate = 2,      // after the update walk and after the late-update walk
    kRunStartupFrame = 4,          // at the start of the frame, before the fixed steps
    kWaitForNextFrame = 8,         // never in the frame of registration (nor of a repeat)
    kAfterLoadingCompleted = 16,   // after a level has been loaded
    kEndOfFrame = 32,              // at the end of the frame, after rendering
};

struct DelayedCall
{
    float time;
    int32_t earliestFrame;
    float repeatRate;
    bool repeat;
    void* userData;
    DelayedCallCallback callback;
    DelayedCallCleanup cleanup;
    InstanceID object;
    int32_t mode;
    int32_t passStamp;
};

// Ascending due time with NaN after every number, so that a NaN due time neither breaks the
// ordering nor ever becomes due.
struct DelayedCallTimeLess
{
    bool operator()(float a, float b) const { return !std::isnan(a) && (std::isnan(b) || a < b); }
};

class DelayedCallManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98, false)

public:
    // Equal due times keep their order of insertion (multimap inserts at the upper bound).
    using Container = std::multimap<float, DelayedCall, DelayedCallTimeLess>;

    DelayedCallManager(MemLabel label, ObjectCreationMode mode);
    ~DelayedCallManager() override;
    static void RegisterClassCallbacks();

    // One pass: runs every due call whose mode shares a bit with the mask.
    virtual void Update(int modeMask);
    // Cleans up every pending call's user data, then forgets them all.
    void ClearAll();

    void Register(const DelayedCall& call);
    int CancelCalls(InstanceID object, DelayedCallCallback callbackA, DelayedCallCallback callbackB,
                    DelayedCallPredicate predicate, void* predicateData);

    const Container& GetCalls() const { return m_CallObjects; }
    int GetPassCount() const { return m_PassCount; }

private:
    Container m_CallObjects;
    Container::iterator m_NextIterator;
    int32_t m_PassCount = 0;
};

// Slot 8 of the manager context; null before the global managers are loaded.
DelayedCallManager* GetDelayedCallManagerPointer();
DelayedCallManager& GetDelayedCallManager();

void CallDelayed(DelayedCallCallback callback, PPtr<Object> object, float delaySeconds, void* userData,
                 float repeatRate, DelayedCallCleanup cleanup, int mode);
// Removes the object's calls of that callback (for which the predicate holds, when given).
void CancelCallDelayed(InstanceID object, DelayedCallCallback callback, DelayedCallPredicate predicate,
                       void* predicateData);
// Removes the object's calls of either callback.
void CancelCallDelayedEither(InstanceID object, DelayedCallCallback callbackA, DelayedCallCallback callbackB);
