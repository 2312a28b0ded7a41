// Motion sensors: the orientation turns, accelerometer samples through the sensor queue's thread
// into the engine's buffer, which sensors start, and the frame's gyroscope and device motion.
#include <gtest/gtest.h>

#include "Classes/Input/MotionSensors.h"
#include "Platform/Motion/MotionManager.h"
#include "Runtime/handheld/MotionInput.h"
#include "Runtime/handheld/TouchInput.h"
#include "Tests/Classes/Input/InputRecordingHost.h"

namespace motion_sensors_tests
{
// The fixture's orientation callback is a lambda without captures, so the value it returns has to
// live outside the test object. The fixture leaves it alone, so a test that changes it sets it
// back to 1 before it ends.
int gTestOrientation = 1;

TEST(MotionSensorRotation, VectorsAndAttitudeFollowTheInterfaceOrientation)
{
    struct Case
    {
        int orientation;
        SensorVector expected;
    };
    // The components differ in size and sign, so a swapped axis or a lost minus shows up in the
    // comparison.
    const SensorVector sample{0.2f, -0.9f, 0.1f};
    // For a sample (x, y, z), orientation 2 gives (-x, -y, z), 3 gives (-y, x, z) and 4 gives (y,
    // -x, z). Orientation 0 is treated like 1 and leaves the sample as it is.
    for (const Case& c : {Case{1, {0.2f, -0.9f, 0.1f}}, Case{2, {-0.2f, 0.9f, 0.1f}}, Case{3, {0.9f, 0.2f, 0.1f}},
                          Case{4, {-0.9f, -0.2f, 0.1f}}, Case{0, {0.2f, -0.9f, 0.1f}}})
    {
        const SensorVector turned = RotateToInterfaceOrientation(sample, c.orientation);
        EXPECT_FLOAT_EQ(turned.x, c.expected.x) << c.orientation;
        EXPECT_FLOAT_EQ(turned.y, c.expected.y) << c.orientation;
        EXPECT_FLOAT_EQ(turned.z, c.expected.z) << c.orientation;
    }
    const SensorQuaternion upsideDown = AttitudeForInterfaceOrientation({}, 2);
    EXPECT_FLOAT_EQ(upsideDown.z, 1.0f);
    EXPECT_FLOAT_EQ(upsideDown.w, 0.0f);
    const SensorQuaternion left = AttitudeForInterfaceOrientation({}, 3);
    EXPECT_FLOAT_EQ(left.z, 0.70710677f);
    EXPECT_FLOAT_EQ(left.w, -0.70710677f);
    // q times c, not c times q: (1, 0, 0, 0) turned for orientation 4.
    const SensorQuaternion turned = AttitudeForInterfaceOrientation({1.0f, 0.0f, 0.0f, 0.0f}, 4);
    // The results fit c = (0, 0, -0.7071, -0.7071). Multiplying i by c gives w in x and -z in y,
    // hence -0.7071 and +0.7071; the other order would leave x the same and make y negative.
    EXPECT_FLOAT_EQ(turned.x, -0.70710677f);
    EXPECT_FLOAT_EQ(turned.y, 0.70710677f);
    EXPECT_FLOAT_EQ(turned.z, 0.0f);
    EXPECT_FLOAT_EQ(turned.w, 0.0f);
}

class MotionSensorsTest : public testing::Test
{
protected:
    // The old callbacks are saved in the initializer list, before the body replaces them with a
    // set that answers the orientation.
    MotionSensorsTest() : m_PreviousCallbacks(GetDarevHostCallbacks())
    {
        DarevHostCallbacks callbacks;
        callbacks.DarevCurrentOrientation = [] { return gTestOrientation; };
        SetDarevHostCallbacks(callbacks);
        InitInput();
    }
    ~MotionSensorsTest() override
    {
        // The sensors stop first, which drains the queue, so no sample is still being handled on
        // its thread while the callbacks and the acceleration buffer are reset below.
        StopMotionSensors();
        GetMotionSensorAvailability() = MotionSensorAvailability();
        SetDarevHostCallbacks(m_PreviousCallbacks);
        ClearAccelerationEvents();
        ResetTouches();
    }

    static void InjectSample(double x, double y, double z, double timestamp)
    {
        CMAccelerometerData data;
        data.acceleration = {x, y, z};
        data.timestamp = timestamp;
        InjectAccelerometerData(data);
    }

    // Samples run on the queue's thread; stopping drains the queue.
    static void WaitForQueue()
    {
        // Starting again lets the test inject more samples afterwards. Events already buffered
        // survive the stop and the start, which the event counts in the next test rely on.
        StopMotionSensors();
        StartMotionSensors();
    }

    InputRecordingHost host;

private:
    DarevHostCallbacks m_PreviousCallbacks;
};

TEST_F(MotionSensorsTest, SamplesFromTheSensorQueueAreTurnedAndBufferedPerFrame)
{
    GetMotionSensorAvailability().accelerometer = true;
    gTestOrientation = 3;
    StartMotionSensors();
    // Orientation 3 turns (0, -1, 0) into (1, 0, 0), the value expected below.
    InjectSample(0, -1, 0, 100.0);
    InjectSample(0, -1, 0, 100.5);
    InjectSample(0, -1, 0, 101.0);
    WaitForQueue();
    EXPECT_EQ(GetAcceleration(), Vector3f(1, 0, 0));
    EXPECT_EQ(GetAccelerationInput().GetEventCount(), 3u);
    // deltaTime is the gap between neighbouring timestamps: 101.0 - 100.5 = 0.5 for the third
    // event.
    EXPECT_FLOAT_EQ(GetAccelerationInput().GetEvent(2).deltaTime, 0.5f);

    // A new input frame drops the three events of the frame before, so the next sample is counted
    // alone.
    UpdateInputFrame();
    InjectSample(0.5, 0, 0, 102.0);
    WaitForQueue();
    EXPECT_EQ(GetAccelerationInput().GetEventCount(), 1u);
    EXPECT_EQ(GetAcceleration(), Vector3f(0, 0.5f, 0));
    gTestOrientation = 1;
}

TEST_F(MotionSensorsTest, AccelerometerStaysOffWithoutTheSensorOrAFrequency)
{
    struct Case
    {
        bool available;
        int frequency;
    };
    // The cases are a missing sensor, a frequency of zero and a negative frequency. Each alone is
    // enough to keep the accelerometer off.
    for (const Case& c : {Case{false, 60}, Case{true, 0}, Case{true, -5}})
    {
        GetMotionSensorAvailability().accelerometer = c.available;
        host.accelerometerFrequency = c.frequency;
        StartMotionSensors();
        InjectSample(1, 1, 1, 5.0);
        // Stopping before the check drains the queue, so a sample that had been accepted would
        // already show in the acceleration.
        StopMotionSensors();
        EXPECT_EQ(GetAcceleration(), Vector3f(0, 0, 0)) << c.available << " " << c.frequency;
    }
}

TEST_F(MotionSensorsTest, FrameValuesComeFromTheGyroscopeAndDeviceMotionTurned)
{
    gTestOrientation = 2;
    // Without sensors: zero vectors and the orientation's own attitude.
    StartMotionSensors();
    UpdateMotionSensors();
    EXPECT_EQ(host.rotationRate, (InputRecordingHost::Values{0, 0, 0, 0}));
    EXPECT_EQ(host.attitude, (InputRecordingHost::Values{0, 0, 1, 0}));
    StopMotionSensors();

    GetMotionSensorAvailability().gyro = true;
    GetMotionSensorAvailability().deviceMotion = true;
    StartMotionSensors();
    // The gyroscope and device motion get different numbers, so the checks tell their sources
    // apart: 1, 2, 3 must end in rotationRate and 4, 5, 6 in rotationRateUnbiased, both with x and
    // y negated for orientation 2.
    InjectGyroData({{1, 2, 3}});
    CMDeviceMotion motion;
    motion.rotationRate = {4, 5, 6};
    motion.gravity = {0, -1, 0};
    motion.userAcceleration = {0.5, 0, 0};
    InjectDeviceMotion(motion);
    UpdateMotionSensors();
    EXPECT_EQ(host.rotationRate, (InputRecordingHost::Values{-1, -2, 3, 0}));
    EXPECT_EQ(host.rotationRateUnbiased, (InputRecordingHost::Values{-4, -5, 6, 0}));
    EXPECT_EQ(host.gravity, (InputRecordingHost::Values{0, 1, 0, 0}));
    EXPECT_EQ(host.userAcceleration, (InputRecordingHost::Values{-0.5f, 0, 0, 0}));
    // The injected motion sets no attitude, so the result is still the half turn about z seen
    // without sensors.
    EXPECT_EQ(host.attitude, (InputRecordingHost::Values{0, 0, 1, 0}));
    gTestOrientation = 1;
}
} // namespace motion_sensors_tests
