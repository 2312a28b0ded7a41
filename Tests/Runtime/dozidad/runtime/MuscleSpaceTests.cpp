// Muscle space on the generated humanoid: rotations to muscle values and back through a bone's Axes
// (limits, signs, the three decompositions), bone direction alignment, and hand poses on the finger
// bones.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/runtime/HandPose.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

namespace dozidad_MuscleSpaceTests
{
using namespace dozidad;
using namespace humanoid_test;

// Converts rotations to muscle values and back through the Axes of one bone, edited in place
// before the call because the conversions read them from the skeleton passed in. Muscle x, y and z
// stand for turns about the matching axis, scaled by limits and signs; types 0 to 2 and the Euler
// type 3 are compared where their rules differ. The alignment test works on bone directions
// instead of muscles. The hand tests write finger muscles into a pose and read them back from the
// finger bones.
constexpr float kPi = 3.14159265f;

TEST(MuscleSpace, IdentityGivesZeroMusclesForEveryType)
{
    Humanoid body;
    const int32_t node = body.Node(human::kLeftUpperArm);
    for (uint32_t type : {0u, 1u, 2u, 3u})
    {
        // The type is the only thing changed, so one body can serve the whole loop.
        body.AxesOf(human::kLeftUpperArm).m_Type = type;
        const float4 m = RotationToMuscles(*body.skeleton, node, float4{0, 0, 0, 1});
        EXPECT_EQ(m.x, 0.0f) << type;
        EXPECT_EQ(m.y, 0.0f) << type;
        EXPECT_EQ(m.z, 0.0f) << type;
        EXPECT_EQ(m.w, 0.0f) << type;
    }
}

TEST(MuscleSpace, LimitsScaleTheAngleOnTheirSide)
{
    // One turn about x with the limits of that axis and the muscle value it should give.
    struct Case
    {
        float angle, minX, maxX, muscle;
    };
    // A positive angle is divided by the maximum (0.3 / 0.5 = 0.6) and a negative one by the size
    // of the minimum (-0.4 / 2 = -0.2). A limit of 0 on the angle's side gives 0. A limit with the
    // wrong sign, such as a maximum of -0.5, is not applied and the angle passes through as it is.
    const Case cases[] = {
        {0.3f, -1.0f, 1.0f, 0.3f}, {0.3f, -1.0f, 0.5f, 0.6f},  {-0.4f, -2.0f, 1.0f, -0.2f}, {-0.4f, 0.0f, 1.0f, 0.0f},
        {0.3f, -1.0f, 0.0f, 0.0f}, {0.3f, -1.0f, -0.5f, 0.3f}, {-0.4f, 0.5f, 1.0f, -0.4f},
    };
    for (uint32_t type : {0u, 1u, 2u, 3u})
    {
        for (const Case& c : cases)
        {
            Humanoid body;
            Axes& axes = body.AxesOf(human::kLeftUpperArm);
            axes.m_Type = type;
            axes.m_Limit.m_Min.x = c.minX;
            axes.m_Limit.m_Max.x = c.maxX;
            const float4 m =
                RotationToMuscles(*body.skeleton, body.Node(human::kLeftUpperArm), AxisAngle(1, 0, 0, c.angle));
            EXPECT_NEAR(m.x, c.muscle, 1e-5f)
                << "type " << type << " angle " << c.angle << " limits " << c.minX << " " << c.maxX;
            // And back, where the muscle is not 0 and the limits are used (types 0-2).
            if (type != kAxesEuler && c.muscle != 0.0f)
            {
                // A muscle of 0 is skipped because the angle that a zero limit swallowed cannot be
                // recovered from it.
                const float4 q = MusclesToQuaternion(*body.skeleton, body.Node(human::kLeftUpperArm), m);
                ExpectSameRotation(q, AxisAngle(1, 0, 0, c.angle), 1e-5f, "back, type " + std::to_string(type));
            }
        }
    }
}

TEST(MuscleSpace, AZeroLimitGivesAZeroAngle)
{
    Humanoid body;
    Axes& axes = body.AxesOf(human::kLeftUpperArm);
    // The muscle is positive, so the maximum is the limit that counts: 0.8 * 0 leaves no turn
    // about z.
    axes.m_Limit.m_Max.z = 0.0f;
    const float4 q = MusclesToQuaternion(*body.skeleton, body.Node(human::kLeftUpperArm), float4{0, 0, 0.8f, 0});
    ExpectSameRotation(q, float4{0, 0, 0, 1}, 1e-6f);
}

TEST(MuscleSpace, NegativeSignsFlipTheFirstThreeTypesOnly)
{
    for (uint32_t type : {0u, 1u, 2u, 3u})
    {
        Humanoid body;
        Axes& axes = body.AxesOf(human::kLeftUpperArm);
        axes.m_Type = type;
        const int32_t node = body.Node(human::kLeftUpperArm);
        const float4 rotation = AxisAngle(0, 0, 1, 0.5f);
        // Read before the sign changes. With the body's unmodified limits, half a radian about z
        // is a muscle of 0.5.
        const float4 before = RotationToMuscles(*body.skeleton, node, rotation);
        axes.m_Sgn.z = -3.0f; // only the sign counts
        const float4 after = RotationToMuscles(*body.skeleton, node, rotation);
        EXPECT_NEAR(before.z, 0.5f, 1e-5f) << type;
        // The Euler type does not look at the sign, so its value stays at 0.5.
        EXPECT_NEAR(after.z, type == 3 ? 0.5f : -0.5f, 1e-5f) << type;
        // And back: the flipped muscle gives the same rotation.
        ExpectSameRotation(MusclesToQuaternion(*body.skeleton, node, after), rotation, 1e-5f);
    }
}

// At a pitch of a quarter turn up or down, the other two Euler angles turn about the same axis and
// cannot be told apart. The conversion settles this by setting z to exactly 0.
TEST(MuscleSpace, EulerAtTheSingularPitch)
{
    Humanoid body;
    body.AxesOf(human::kLeftUpperArm).m_Type = kAxesEuler;
    const int32_t node = body.Node(human::kLeftUpperArm);
    // Ry(-pi/2) has t = x z - y w = +0.5, Ry(+pi/2) has -0.5.
    const float4 down = RotationToMuscles(*body.skeleton, node, AxisAngle(0, 1, 0, -kPi / 2));
    const float4 up = RotationToMuscles(*body.skeleton, node, AxisAngle(0, 1, 0, kPi / 2));
    EXPECT_NEAR(down.y, -kPi / 2, 1e-5f);
    EXPECT_EQ(down.z, 0.0f);
    EXPECT_NEAR(down.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, kPi / 2, 1e-5f);
    EXPECT_EQ(up.z, 0.0f);
}

TEST(MuscleSpace, MusclesRoundTripForTheFirstThreeTypes)
{
    // The last set has x at 1.4, past the limit. It must return unchanged, so neither direction
    // clamps: 1.4 with a maximum of 0.9 is an angle of 1.26 radians.
    const float4 muscles[] = {
        {0.3f, -0.2f, 0.5f, 0},  {-0.9f, 0.7f, -0.4f, 0}, {1.0f, 1.0f, 1.0f, 0},
        {0.05f, 0.0f, -1.0f, 0}, {1.4f, -0.6f, 0.2f, 0},
    };
    for (uint32_t type : {0u, 1u, 2u})
    {
        Humanoid body;
        Axes& axes = body.AxesOf(human::kLeftUpperArm);
        axes.m_Type = type;
        // The pre and post rotations turn about different axes, the limits differ on each side and
        // two signs are flipped, so a step that one direction applies and the other fails to undo
        // shows up as a difference.
        axes.m_PreQ = AxisAngle(1, 2, 3, 0.7f);
        axes.m_PostQ = AxisAngle(-2, 1, 0.5f, 1.1f);
        axes.m_Limit.m_Min = float4{-1.2f, -0.8f, -1.5f, 0};
        axes.m_Limit.m_Max = float4{0.9f, 1.3f, 0.6f, 0};
        axes.m_Sgn = float4{1, -1, -1, 1};
        const int32_t node = body.Node(human::kLeftUpperArm);
        for (const float4& m : muscles)
        {
            MusclesToRotation(*body.skeleton, *body.local, m, node);
            // This overload takes the rotation from the pose that the line above wrote, so both
            // pose overloads are covered.
            const float4 back = RotationToMuscles(*body.skeleton, *body.local, node);
            ExpectNear3(back, m, 2e-5f, "type " + std::to_string(type));
            EXPECT_EQ(back.w, 0.0f);
        }
    }
}

TEST(MuscleSpace, TranslationAndScaleStayWhenMusclesSetTheRotation)
{
    Humanoid body;
    const int32_t node = body.Node(human::kLeftLowerArm);
    // A copy of the whole transform, since the next call overwrites the rotation in the pose.
    const xform before = body.local->m_X[node];
    MusclesToRotation(*body.skeleton, *body.local, float4{0.2f, 0, 0.5f, 0}, node);
    EXPECT_EQ(body.local->m_X[node].t.x, before.t.x);
    EXPECT_EQ(body.local->m_X[node].s.y, before.s.y);
    // "Left Forearm Stretch" 0.5 with limits of one radian: half a radian about z.
    MusclesToRotation(*body.skeleton, *body.local, float4{0, 0, 0.5f, 0}, node);
    // The half angle is 0.25, with sine 0.2474 and cosine 0.9689.
    ExpectSameRotation(body.local->m_X[node].q, float4{0, 0, 0.247404f, 0.968912f}, 1e-5f);
}

TEST(MuscleSpace, NodesWithoutAxesUseThePlainTangents)
{
    Humanoid body;
    const int32_t hips = body.Node(human::kHips);
    // The rest of the test only makes sense for a node without axes, so it stops here if the hips
    // have any.
    ASSERT_EQ(NodeAxes(*body.skeleton, hips), nullptr);
    const float4 q = AxisAngle(1, 2, 2, 0.6f);
    const float4 m = RotationToMuscles(*body.skeleton, hips, q);
    // Without axes the values are tangents of the half angle, x / w and so on, and not angles
    // scaled by limits. Normalising (m.x, m.y, m.z, 1) gives the rotation back.
    EXPECT_NEAR(m.x, q.x / q.w, 1e-6f);
    EXPECT_NEAR(m.z, q.z / q.w, 1e-6f);
    ExpectSameRotation(MusclesToQuaternion(*body.skeleton, hips, m), q, 1e-6f);
    // A half turn has w 0: the guard keeps the values finite.
    EXPECT_TRUE(std::isfinite(RotationToMuscles(*body.skeleton, hips, float4{1, 0, 0, 0}).x));
}

TEST(MuscleSpace, RationalTangentFollowsTheTangent)
{
    // Half angles up to one radian (two-radian muscles) within a few millionths, the error growing
    // towards a quarter turn.
    for (float x = -1.0f; x <= 1.0f; x += 0.05f)
        EXPECT_NEAR(RationalTangent(x), std::tan(x), std::fabs(std::tan(x)) * 5e-6f + 1e-7f) << x;
    // A quarter turn is about 1.571, where the tangent has its pole. At 1.4 the tangent is about
    // 5.8 and one part in a thousand is allowed.
    EXPECT_NEAR(RationalTangent(1.4f), std::tan(1.4f), std::tan(1.4f) * 1e-3f);
    // Far past the pole the value no longer has to match the tangent, only to be finite.
    EXPECT_TRUE(std::isfinite(RationalTangent(10.0f)));
}

TEST(MuscleSpace, AlignBoneDirection)
{
    Humanoid body;
    Axes& axes = body.AxesOf(human::kLeftUpperArm);
    // A tilted post rotation makes the bone's direction differ from the node's own x axis, so an
    // alignment that ignored it would fail below.
    axes.m_PostQ = AxisAngle(0, 0, 1, 0.4f);
    const int32_t node = body.Node(human::kLeftUpperArm);
    // The same direction as in the frame after the post rotation, x turned by q * PostQ. The axes
    // are captured by reference, so a later change to them would be seen.
    auto direction = [&](const float4& q) {
        return hmath::Rotate(hmath::Normalize(hmath::Mul(q, axes.m_PostQ)), float4{1, 0, 0, 0});
    };

    const float4 reference = AxisAngle(0.3f, 1, -0.2f, 0.9f);
    // AlignBoneDirection writes its result into the rotation passed in, so each case works on its
    // own copy.
    float4 same = reference;
    AlignBoneDirection(*body.skeleton, reference, same, node);
    ExpectSameRotation(same, reference, 1e-6f, "reference = rotation");

    // Twisted about its own bone axis: the direction already agrees and nothing changes.
    const float4 twisted = hmath::Normalize(hmath::Mul(
        reference, hmath::Mul(axes.m_PostQ, hmath::Mul(AxisAngle(1, 0, 0, 0.5f), hmath::Conjugate(axes.m_PostQ)))));
    // The 0.5 turn about x is wrapped between PostQ and its conjugate. Multiplying by PostQ again
    // cancels the conjugate, which leaves a turn about x that does not move x.
    float4 rotation = twisted;
    AlignBoneDirection(*body.skeleton, reference, rotation, node);
    ExpectSameRotation(rotation, twisted, 1e-5f, "twist kept");

    // Swung about an axis across the bone: the shortest arc is that swing undone.
    const float4 across = hmath::Cross(direction(twisted), float4{0.2f, 1, 0.4f, 0});
    float4 swung = hmath::Normalize(hmath::Mul(AxisAngle(across.x, across.y, across.z, 0.8f), twisted));
    AlignBoneDirection(*body.skeleton, reference, swung, node);
    ExpectNear3(direction(swung), direction(reference), 1e-5f, "direction");
    ExpectSameRotation(swung, twisted, 1e-5f, "swing undone");

    // Opposite directions: half a turn about the reference frame's y.
    const float4 frameY = hmath::Rotate(hmath::Normalize(hmath::Mul(reference, axes.m_PostQ)), float4{0, 1, 0, 0});
    // A quaternion with w 0 is half a turn. About an axis across the bone, it reverses the bone's
    // direction.
    float4 opposite = hmath::Normalize(hmath::Mul(float4{frameY.x, frameY.y, frameY.z, 0}, reference));
    AlignBoneDirection(*body.skeleton, reference, opposite, node);
    // Opposite directions have a zero cross product, so the arc has no axis of its own and
    // normalising that product would give a NaN.
    EXPECT_TRUE(std::isfinite(opposite.w));
    ExpectNear3(direction(opposite), direction(reference), 1e-5f, "opposite");

    // A node without axes is left alone.
    float4 hips = AxisAngle(1, 0, 0, 1.0f);
    AlignBoneDirection(*body.skeleton, reference, hips, body.Node(human::kHips));
    ExpectSameRotation(hips, AxisAngle(1, 0, 0, 1.0f), 0.0f);
}

TEST(HandPose, FingerMusclesDriveThePhalanges)
{
    Humanoid body;
    human::HumanPose pose = NeutralPose();
    human::HandPose& hand = pose.m_LeftHandPose;
    // Each finger has four consecutive muscles and three consecutive bones, so finger 1 uses
    // muscles 4 to 7 and bones 3 to 5.
    const int index = 1;
    hand.m_DoFArray[index * 4 + hand::kMuscleStretch1] = 0.4f;
    hand.m_DoFArray[index * 4 + hand::kMuscleSpread] = -0.3f;
    hand.m_DoFArray[index * 4 + hand::kMuscleStretch2] = 0.6f;
    hand.m_DoFArray[index * 4 + hand::kMuscleStretch3] = 0.2f;
    hand::ApplyHandPose(*body.human->m_LeftHand, *body.skeleton, hand, *body.local);
    const Hand& bones = *body.human->m_LeftHand;
    auto muscles = [&](int phalanx) {
        return RotationToMuscles(*body.skeleton, *body.local, bones.m_HandBoneIndex[index * 3 + phalanx]);
    };
    // Only the first phalanx has a spread. It arrives in y and the stretch in z, while the other
    // two phalanges take a stretch alone.
    ExpectNear3(muscles(0), float4{0, -0.3f, 0.4f, 0}, 1e-5f, "proximal");
    ExpectNear3(muscles(1), float4{0, 0, 0.6f, 0}, 1e-5f, "intermediate");
    ExpectNear3(muscles(2), float4{0, 0, 0.2f, 0}, 1e-5f, "distal");
    // Other fingers got the reset muscles: identity, their pre and post rotations being identity.
    ExpectSameRotation(body.local->m_X[bones.m_HandBoneIndex[0]].q, float4{0, 0, 0, 1}, 1e-6f, "thumb");
}

TEST(HandPose, AHandWithoutBonesChangesNothing)
{
    Humanoid body;
    Hand none;
    human::HumanPose pose = NeutralPose();
    // Every muscle is non-zero, so a bone driven by mistake would leave its starting rotation.
    for (float& m : pose.m_LeftHandPose.m_DoFArray.data)
        m = 0.7f;
    hand::ApplyHandPose(none, *body.skeleton, pose.m_LeftHandPose, *body.local);
    // The local pose starts equal to the skeleton pose, so that pose serves as the unchanged
    // reference.
    for (uint32_t i = 0; i < body.local->m_Count; ++i)
        EXPECT_EQ(body.local->m_X[i].q.w, body.human->m_SkeletonPose->m_X[i].q.w) << i;
}

TEST(HandPose, CopyHandMusclesCopiesTheMusclesOnly)
{
    human::HandPose source;
    human::HandPose destination;
    // With four muscles per finger this is the last one of finger 4, 4 * 4 + 3, so the copy has to
    // reach that far.
    source.m_DoFArray[19] = 0.5f;
    source.m_Grab = 1.0f;
    source.m_GrabX.t.x = 2.0f;
    // A value already in the destination shows that the other fields are kept and not reset.
    destination.m_InOut = 0.25f;
    hand::CopyHandMuscles(source, destination);
    EXPECT_EQ(destination.m_DoFArray[19], 0.5f);
    EXPECT_EQ(destination.m_Grab, 0.0f);
    EXPECT_EQ(destination.m_GrabX.t.x, 0.0f);
    EXPECT_EQ(destination.m_InOut, 0.25f);
}
}
