/*
 * Reads the device's motion sensors and passes them to the engine in interface coordinates. There
 * are two paths: accelerometer samples are pushed through OnAccelerometerData as they come, while
 * UpdateMotionSensors polls the gyroscope and device motion. Both share one state object and use
 * the same rotation; the orientation crosses to the sensor queue through an atomic that
 * StartMotionSensors and UpdateMotionSensors refresh. StopMotionSensors drops the manager and
 * queue, and a later start builds them again.
 */
#include "Classes/Input/MotionSensors.h"

#include <atomic>
#include <memory>

#include "Platform/Motion/MotionManager.h"
#include "Runtime/handheld/HostInterface.h"

namespace motion_sensors
{
struct MotionState
{
    // Declared before the manager so that it is destroyed after it: the manager is given a raw
    // pointer to this queue for accelerometer samples.
    std::unique_ptr<CMOperationQueue> sensorQueue;
    std::unique_ptr<CMMotionManager> motionManager;
    // The host's entry point turns device motion on before the application starts.
    bool deviceMotionEnabled = true;
    float gyroUpdateInterval = 0.0f;
};
MotionState gMotionState;

// The main view's orientation, copied on the main thread (at the start and every frame) for the
// sensor queue, which must not read the view.
std::atomic<int> gSensorOrientation{0};

// Besides returning the orientation, this publishes it for the sensor queue, so it belongs on the
// main thread. Without a host callback the orientation is 0, which leaves vectors and attitude
// unturned. Relaxed order is enough because no other data depends on the stored number.
int ReadInterfaceOrientation()
{
    const auto currentOrientation = GetDarevHostCallbacks().DarevCurrentOrientation;
    const int orientation = currentOrientation != nullptr ? currentOrientation() : 0;
    gSensorOrientation.store(orientation, std::memory_order_relaxed);
    return orientation;
}

SensorVector ToSensorVector(double x, double y, double z)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The product q * c, with components in x, y, z, w order. The order of the factors matters: the
// callers put the attitude on the left, so the fixed turn applies on the device's side.
SensorQuaternion HamiltonProduct(const SensorQuaternion& q, const SensorQuaternion& c)
{
    return {q.w * c.x + q.x * c.w + q.y * c.z - q.z * c.y, q.w * c.y - q.x * c.z + q.y * c.w + q.z * c.x,
            q.w * c.z + q.x * c.y - q.y * c.x + q.z * c.w, q.w * c.w - q.x * c.x - q.y * c.y - q.z * c.z};
}
} // namespace motion_sensors

// Turns about the z axis only, so z never changes. A vector (1, 0, 0) becomes (-1, 0, 0) in
// orientation 2, (0, 1, 0) in 3 and (0, -1, 0) in 4. AttitudeForInterfaceOrientation applies the
// inverse turns, so the two switches must change together.
SensorVector RotateToInterfaceOrientation(SensorVector v, int orientation)
{
    switch (orientation)
    {
    case 2: return {-v.x, -v.y, v.z};
    case 3: return {-v.y, v.x, v.z};
    case 4: return {v.y, -v.x, v.z};
    default: return v;
    }
}

SensorQuaternion AttitudeForInterfaceOrientation(SensorQuaternion attitude, int orientation)
{
    switch (orientation)
    {
    case 2: return motion_sensors::HamiltonProduct(attitude, {0.0f, 0.0f, 1.0f, 0.0f});
    // A quarter turn of -90 degrees about z, the inverse of the +90 degrees the vectors get in
    // this orientation. Both z and w carry the opposite sign to the usual form, which is the same
    // rotation, since q and -q turn alike.
    case 3: return motion_sensors::HamiltonProduct(attitude, {0.0f, 0.0f, 0.70710677f, -0.70710677f});
    case 4: return motion_sensors::HamiltonProduct(attitude, {0.0f, 0.0f, -0.70710677f, -0.70710677f});
    default: return attitude;
    }
}

// May be called again while running: the existing queue and manager are kept, and the gyroscope
// and device motion are started again with the current interval. The accelerometer is registered
// only by the call that creates the manager, so after StopMotionSensors the next start registers
// it anew.
void StartMotionSensors()
{
    using namespace motion_sensors;
    MotionState& state = gMotionState;
    // Done before any sensor starts, so that the earliest accelerometer sample already finds the
    // current orientation in the atomic.
    ReadInterfaceOrientation();
    if (state.sensorQueue == nullptr)
        state.sensorQueue = std::make_unique<CMOperationQueue>();
    const bool createdManager = state.motionManager == nullptr;
    if (createdManager)
        state.motionManager = std::make_unique<CMMotionManager>();
    CMMotionManager& manager = *state.motionManager;
    if (state.deviceMotionEnabled)
    {
        if (manager.isGyroAvailable())
        {
            manager.startGyroUpdates();
            manager.gyroUpdateInterval = state.gyroUpdateInterval;
        }
        if (manager.isDeviceMotionAvailable())
        {
            manager.startDeviceMotionUpdates();
            manager.deviceMotionUpdateInterval = state.gyroUpdateInterval;
        }
    }
    DarevHostInterface* host = GetDarevHostInterface();
    if (createdManager && host != nullptr && manager.isAccelerometerAvailable())
    {
        const int frequency = host->DarevHostAccelerometerFrequency();
        // Zero or a negative frequency leaves the accelerometer off and keeps the division below
        // valid; 60 gives an interval of 1/60, about 0.0167 seconds.
        if (frequency >= 1)
        {
            manager.startAccelerometerUpdatesToQueue(state.sensorQueue.get(), OnAccelerometerData);
            manager.accelerometerUpdateInterval = 1.0 / frequency;
        }
    }
}

void StopMotionSensors()
{
    using namespace motion_sensors;
    MotionState& state = gMotionState;
    if (state.motionManager != nullptr)
    {
        // The updates stop and the manager goes before the queue is released, so nothing can
        // deliver to a queue that no longer exists.
        state.motionManager->stopGyroUpdates();
        state.motionManager->stopDeviceMotionUpdates();
        state.motionManager->stopAccelerometerUpdates();
        state.motionManager.reset();
    }
    // Runs the samples still queued, then ends the queue's thread.
    state.sensorQueue.reset();
}

// Uses the published copy of the orientation instead of asking the host, so a sample may be turned
// by the orientation of the last frame. Without a host interface the sample is dropped.
void OnAccelerometerData(const CMAccelerometerData& data)
{
    const CMAcceleration& a = data.acceleration;
    const SensorVector rotated = RotateToInterfaceOrientation(
        motion_sensors::ToSensorVector(a.x, a.y, a.z), motion_sensors::gSensorOrientation.load(std::memory_order_relaxed));
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostAddAcceleration(rotated.x, rotated.y, rotated.z, data.timestamp);
}

void UpdateMotionSensors()
{
    using namespace motion_sensors;
    DarevHostInterface* host = GetDarevHostInterface();
    if (host == nullptr)
        return;
    // These defaults are sent when there is no manager or no sample yet: zero vectors and the
    // identity attitude (0, 0, 0, 1), which is still turned for the orientation further down.
    SensorVector rotationRate;
    SensorVector rotationRateUnbiased;
    SensorVector gravity;
    SensorVector userAcceleration;
    SensorQuaternion attitude;
    if (const CMMotionManager* manager = gMotionState.motionManager.get())
    {
        if (const auto& gyro = manager->gyroData())
            rotationRate = ToSensorVector(gyro->rotationRate.x, gyro->rotationRate.y, gyro->rotationRate.z);
        if (const auto& motion = manager->deviceMotion())
        {
            const CMQuaternion& q = motion->attitude;
            attitude = {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                        static_cast<float>(q.w)};
            rotationRateUnbiased =
                ToSensorVector(motion->rotationRate.x, motion->rotationRate.y, motion->rotationRate.z);
            userAcceleration =
                ToSensorVector(motion->userAcceleration.x, motion->userAcceleration.y, motion->userAcceleration.z);
            gravity = ToSensorVector(motion->gravity.x, motion->gravity.y, motion->gravity.z);
        }
    }
    // One reading serves all four vectors and the attitude, so a frame never mixes two
    // orientations. It also refreshes the copy that OnAccelerometerData uses.
    const int orientation = ReadInterfaceOrientation();
    rotationRate = RotateToInterfaceOrientation(rotationRate, orientation);
    rotationRateUnbiased = RotateToInterfaceOrientation(rotationRateUnbiased, orientation);
    gravity = RotateToInterfaceOrientation(gravity, orientation);
    userAcceleration = RotateToInterfaceOrientation(userAcceleration, orientation);
    host->DarevHostSetGyroRotationRate(rotationRate.x, rotationRate.y, rotationRate.z);
    host->DarevHostSetGyroRotationRateUnbiased(rotationRateUnbiased.x, rotationRateUnbiased.y, rotationRateUnbiased.z);
    host->DarevHostSetGravity(gravity.x, gravity.y, gravity.z);
    host->DarevHostSetUserAcceleration(userAcceleration.x, userAcceleration.y, userAcceleration.z);
    attitude = AttitudeForInterfaceOrientation(attitude, orientation);
    host->DarevHostSetAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}
