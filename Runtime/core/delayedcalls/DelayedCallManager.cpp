#include "Runtime/core/delayedcalls/DelayedCallManager.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"

namespace
{
void CleanupCall(const DelayedCall& call)
{
    if (call.cleanup != nullptr && call.userData != nullptr)
        call.cleanup(call.userData);
}
}

DelayedCallManager::DelayedCallManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_CallObjects.end())
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

void DelayedCallManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void DelayedCallManager::Register(const DelayedCall& call)
{
    m_CallObjects.insert(Container::value_type(call.time, call));
}

void DelayedCallManager::Update(int modeMask)
{
    const TimeManager& timeManager = GetTimeManager();
    const float now = static_cast<float>(timeManager.GetCurTime());
    const int frame = timeManager.GetFrameCount();
    ++m_PassCount;

    Container::iterator position = m_CallObjects.begin();
    // Written as "<=" so that a NaN due time, sorted last, ends the pass.
    while (position != m_CallObjects.end() && position->first <= now)
    {
        m_NextIterator = std::next(position);
        DelayedCall& call = position->second;
        if ((call.mode & modeMask) == 0 || call.passStamp == m_PassCount || call.earliestFrame > frame)
        {
            position = m_NextIterator;
            continue;
        }

        Object* object = FindObjectInMap(call.object);
        if (object == nullptr)
        {
            const DelayedCall gone = call;
            m_CallObjects.erase(position);
            CleanupCall(gone);
        }
        else if (call.repeat)
        {
            // The entry goes back before its callback runs, so that the callback may cancel it.
            Container::node_type node = m_CallObjects.extract(position);
            DelayedCall& repeated = node.mapped();
            const float previousTime = repeated.time;
            repeated.time += repeated.repeatRate;
            if (repeated.mode & kWaitForNextFrame)
                repeated.earliestFrame = timeManager.GetFrameCount() + 1;
            // A due time that cannot advance (a rate below the float spacing at this clock value,
            // or a negative rate) would be due again at once: hold it back until the next pass.
            const bool advanced = DelayedCallTimeLess()(previousTime, repeated.time);
            if (!advanced)
                repeated.passStamp = m_PassCount;
            node.key() = repeated.time;
            const DelayedCall toCall = repeated;
            Container::iterator inserted = m_CallObjects.insert(std::move(node));
            // Landing right before the next position means it is still ahead of this pass:
            // an overdue repeating call catches up within the same pass.
            if (std::next(inserted) == m_NextIterator)
                m_NextIterator = inserted;
            toCall.callback(object, toCall.userData);
        }
        else
        {
            const DelayedCall once = call;
            m_CallObjects.erase(position);
            once.callback(object, once.userData);
            CleanupCall(once);
        }
        position = m_NextIterator;
    }
    m_NextIterator = m_CallObjects.end();
}

void DelayedCallManager::ClearAll()
{
    for (const Container::value_type& entry : m_CallObjects)
        CleanupCall(entry.second);
    m_CallObjects.clear();
    m_NextIterator = m_CallObjects.end();
}

int DelayedCallManager::CancelCalls(InstanceID object, DelayedCallCallback callbackA, DelayedCallCallback callbackB,
                                    DelayedCallPredicate predicate, void* predicateData)
{
    int removed = 0;
    Container::iterator position = m_CallObjects.begin();
    while (position != m_CallObjects.end())
    {
        Container::iterator next = std::next(position);
        const DelayedCall& call = position->second;
        const bool matches = call.object == object &&
                             (call.callback == callbackA || call.callback == callbackB) &&
                             (predicate == nullptr || predicate(call.userData, predicateData));
        if (matches)
        {
            // A pass running around us must not be left on a removed entry.
            if (position == m_NextIterator)
                m_NextIterator = next;
            const DelayedCall cancelled = call;
            m_CallObjects.erase(position);
            CleanupCall(cancelled);
            ++removed;
        }
        position = next;
    }
    return removed;
}

DelayedCallManager* GetDelayedCallManagerPointer()
{
    return static_cast<DelayedCallManager*>(GetManagerFromContext(kDelayedCallManagerSlot));
}

DelayedCallManager& GetDelayedCallManager()
{
    return *GetDelayedCallManagerPointer();
}

void CallDelayed(DelayedCallCallback callback, PPtr<Object> object, float delaySeconds, void* userData,
                 float repeatRate, DelayedCallCleanup cleanup, int mode)
{
    const TimeManager& timeManager = GetTimeManager();
    DelayedCallManager& manager = GetDelayedCallManager();

    // A NaN delay would make a due time that never comes, so the call would silently never run
    // (Destroy(obj, NaN) would keep the object for good): it is reported and made due at once.
    if (std::isnan(delaySeconds))
    {
        LogError("A delayed call was given a delay that is not a number; it runs without delay",
                 object.GetInstanceID());
        delaySeconds = 0.0f;
    }

    DelayedCall call;
    // A zero delay goes before calls made at the same moment with a positive delay.
    const double delay = delaySeconds == 0.0f ? -1.0 : static_cast<double>(delaySeconds);
    call.time = static_cast<float>(delay + timeManager.GetCurTime());
    call.earliestFrame = (mode & kWaitForNextFrame) ? timeManager.GetFrameCount() + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.object = object.GetInstanceID();
    call.mode = mode;
    call.passStamp = manager.GetPassCount();
    manager.Register(call);
}

void CancelCallDelayed(InstanceID object, DelayedCallCallback callback, DelayedCallPredicate predicate,
                       void* predicateData)
{
    GetDelayedCallManager().CancelCalls(object, callback, callback, predicate, predicateData);
}

void CancelCallDelayedEither(InstanceID object, DelayedCallCallback callbackA, DelayedCallCallback callbackB)
{
    GetDelayedCallManager().CancelCalls(object, callbackA, callbackB, nullptr, nullptr);
}
