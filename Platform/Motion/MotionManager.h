// The motion sensors as the host reads them: a motion manager that says which sensors the device
// has, delivers accelerometer samples to a handler on an operation queue (a thread of its own)
// and keeps the latest gyroscope and device-motion data for polling. Linux has no such sensors:
// every sensor is unavailable unless tests switch it on, and the samples and data are what tests
// inject (InjectAccelerometerData, InjectGyroData, InjectDeviceMotion).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct CMAcceleration
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct CMRotationRate
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct CMQuaternion
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

struct CMAccelerometerData
{
    CMAcceleration acceleration;
    double timestamp = 0.0; // seconds
};

struct CMGyroData
{
    CMRotationRate rotationRate;
};

struct CMDeviceMotion
{
    CMQuaternion attitude;
    CMRotationRate rotationRate;
    CMAcceleration gravity;
    CMAcceleration userAcceleration;
};

// Runs the operations added to it one after another on a thread of its own; the destructor runs
// what is queued, then joins.
class CMOperationQueue
{
public:
    CMOperationQueue();
    ~CMOperationQueue();
    CMOperationQueue(const CMOperationQueue&) = delete;
    CMOperationQueue& operator=(const CMOperationQueue&) = delete;

    void AddOperation(std::function<void()> operation);
    void WaitUntilAllOperationsAreFinished();

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Operations;
    bool m_Running = false;
    bool m_Quit = false;
    std::thread m_Thread;
};

// Which sensors the device has: none here.
struct MotionSensorAvailability
{
    bool accelerometer = false;
    bool gyro = false;
    bool deviceMotion = false;
};
MotionSensorAvailability& GetMotionSensorAvailability();

class CMMotionManager
{
public:
    using AccelerometerHandler = std::function<void(const CMAccelerometerData&)>;

    CMMotionManager();
    ~CMMotionManager();
    CMMotionManager(const CMMotionManager&) = delete;
    CMMotionManager& operator=(const CMMotionManager&) = delete;

    bool isAccelerometerAvailable() const { return GetMotionSensorAvailability().accelerometer; }
    bool isGyroAvailable() const { return GetMotionSensorAvailability().gyro; }
    bool isDeviceMotionAvailable() const { return GetMotionSensorAvailability().deviceMotion; }

    // The queue must outlive the updates.
    void startAccelerometerUpdatesToQueue(CMOperationQueue* queue, AccelerometerHandler handler);
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const { return m_AccelerometerQueue != nullptr; }
    void startGyroUpdates() { m_GyroActive = true; }
    void stopGyroUpdates();
    void startDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void stopDeviceMotionUpdates();

    double accelerometerUpdateInterval = 0.01;
    double gyroUpdateInterval = 0.01;
    double deviceMotionUpdateInterval = 0.01;

    // The latest data since updates started; none before the first.
    const std::optional<CMGyroData>& gyroData() const { return m_GyroData; }
    const std::optional<CMDeviceMotion>& deviceMotion() const { return m_DeviceMotion; }

private:
    friend void InjectAccelerometerData(const CMAccelerometerData& data);
    friend void InjectGyroData(const CMGyroData& data);
    friend void InjectDeviceMotion(const CMDeviceMotion& data);

    CMOperationQueue* m_AccelerometerQueue = nullptr;
    AccelerometerHandler m_AccelerometerHandler;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
    std::optional<CMGyroData> m_GyroData;
    std::optional<CMDeviceMotion> m_DeviceMotion;
};

// A sample for every manager whose accelerometer updates run, delivered on its queue; gyroscope
// and device-motion data for every manager whose updates of that kind run. Main thread.
void InjectAccelerometerData(const CMAccelerometerData& data);
void InjectGyroData(const CMGyroData& data);
void InjectDeviceMotion(const CMDeviceMotion& data);
