/*
 * Runs accelerometer handlers on a queue's own thread and keeps gyroscope and device-motion data
 * for polling. Each live manager registers itself in one shared list, which the Inject functions
 * walk on the main thread: an accelerometer sample becomes an operation on the manager's queue,
 * the other two kinds are stored in the manager. The queue's mutex guards its operations and
 * flags, and one condition variable signals new work, finished work and quitting.
 */
#include "Platform/Motion/MotionManager.h"

#include <vector>

namespace motion_manager
{
// The live managers, for injection; main thread only.
std::vector<CMMotionManager*>& LiveManagers()
{
    static std::vector<CMMotionManager*> managers;
    return managers;
}
} // namespace motion_manager

// The thread starts here and uses the other members at once, so m_Thread must stay the last one
// declared.
CMOperationQueue::CMOperationQueue() : m_Thread([this] { Run(); }) {}

CMOperationQueue::~CMOperationQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void CMOperationQueue::AddOperation(std::function<void()> operation)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
    }
    m_Changed.notify_all();
}

// Must not be called from an operation on this queue: m_Running stays true until that operation
// returns, so the wait would not end.
void CMOperationQueue::WaitUntilAllOperationsAreFinished()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Operations.empty() && !m_Running; });
}

void CMOperationQueue::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Quit || !m_Operations.empty(); });
        if (m_Operations.empty())
            return;
        std::function<void()> operation = std::move(m_Operations.front());
        m_Operations.pop_front();
        m_Running = true;
        // Unlocked so that the operation can add others and other threads can queue work
        // meanwhile.
        lock.unlock();
        operation();
        lock.lock();
        m_Running = false;
        m_Changed.notify_all();
    }
}

MotionSensorAvailability& GetMotionSensorAvailability()
{
    static MotionSensorAvailability availability;
    return availability;
}

CMMotionManager::CMMotionManager()
{
    motion_manager::LiveManagers().push_back(this);
}

CMMotionManager::~CMMotionManager()
{
    std::erase(motion_manager::LiveManagers(), this);
}

void CMMotionManager::startAccelerometerUpdatesToQueue(CMOperationQueue* queue, AccelerometerHandler handler)
{
    m_AccelerometerQueue = queue;
    m_AccelerometerHandler = std::move(handler);
}

void CMMotionManager::stopAccelerometerUpdates()
{
    m_AccelerometerQueue = nullptr;
    m_AccelerometerHandler = nullptr;
}

void CMMotionManager::stopGyroUpdates()
{
    m_GyroActive = false;
    m_GyroData.reset();
}

void CMMotionManager::stopDeviceMotionUpdates()
{
    m_DeviceMotionActive = false;
    m_DeviceMotion.reset();
}

void InjectAccelerometerData(const CMAccelerometerData& data)
{
    // The handler is copied into the operation, so a sample already queued is still delivered
    // after the updates stop.
    for (CMMotionManager* manager : motion_manager::LiveManagers())
        if (manager->m_AccelerometerQueue != nullptr)
            manager->m_AccelerometerQueue->AddOperation([handler = manager->m_AccelerometerHandler, data] { handler(data); });
}

void InjectGyroData(const CMGyroData& data)
{
    for (CMMotionManager* manager : motion_manager::LiveManagers())
        if (manager->m_GyroActive)
            manager->m_GyroData = data;
}

void InjectDeviceMotion(const CMDeviceMotion& data)
{
    for (CMMotionManager* manager : motion_manager::LiveManagers())
        if (manager->m_DeviceMotionActive)
            manager->m_DeviceMotion = data;
}
