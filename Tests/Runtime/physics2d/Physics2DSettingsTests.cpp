/*
 * Loads or sets physics settings and material values, then reads them back from the component,
 * from the library's tuning and from the world. A value passes through a range check, then is
 * pushed to the library, which keeps it as set even where another value stays in force; the tests
 * look at both ends of that path. Console text is part of what is checked, so several tests empty
 * the console before the call they care about. Scenes, settings and lookups come from the shared
 * scene fixture, and objects a test creates directly are destroyed by that test.
 */
#include <limits>
#include <string>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/PhysicsMaterial2D.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

using namespace Physics2DTests;

namespace
{
class Physics2DSettingsTest : public Physics2DSceneTest
{
};

// Counts overlapping matches too, because the search goes on one character after the last hit:
// "aa" is found twice in "aaa". The console tests need a count rather than a plain find, to tell a
// message logged once from one logged twice.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
}

TEST_F(Physics2DSettingsTest, DefaultsGiveDownwardGravityAndEveryLayerCollides)
{
    // Created directly instead of taken from the fixture, so that untouched defaults are seen; the
    // test owns the object and destroys it at the end.
    auto* settings = static_cast<Physics2DSettings*>(
        CreateObjectOfClass(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_FLOAT_EQ(settings->GetGravity().y, -9.81f);
    EXPECT_EQ(settings->GetVelocityIterations(), 8);
    EXPECT_EQ(settings->GetPositionIterations(), 3);
    EXPECT_TRUE(settings->GetRaycastsHitTriggers());
    // The pairs take in both ends of the layer range, 0 and 31, and equal layers as well as
    // different ones.
    for (int a : {0, 5, 31})
        for (int b : {0, 17, 31})
            EXPECT_FALSE(settings->GetIgnoreLayerCollision(a, b)) << a << " " << b;
    // A new object pushes its defaults at once; the library keeps and reports them all.
    EXPECT_FLOAT_EQ(GetBox2DTuning().maxTranslation, 100.0f);
    EXPECT_FLOAT_EQ(GetBox2DTuning().polygonRadius, 0.01f);
    DestroySingleObject(settings);
}

TEST_F(Physics2DSettingsTest, LoadedValuesAreCheckedAndPushedToTheLibrary)
{
    // The scene is loaded before the settings on purpose: the box's fixture must exist already
    // when the threshold changes. In the other order the fixture could take 2 at its creation, and
    // the first check would say nothing about existing fixtures.
    LoadScene(Json::array({Json{{"name", "Box"}, {"components", Json::array({Json{{"class", "BoxCollider2D"}}})}}}));
    // Two values lie outside their ranges and one inside: 0 iterations are raised to 1, a
    // penetration of 5 is lowered to 1, and a threshold of 2 passes unchanged.
    LoadSettings({{"m_VelocityIterations", 0}, {"m_MinPenetrationForPenalty", 5}, {"m_VelocityThreshold", 2}});
    EXPECT_FLOAT_EQ(Get<Collider2D>("Box").GetFixtures()[0].GetRestitutionThreshold(), 2.0f) << "existing fixtures too";
    EXPECT_EQ(Settings().GetVelocityIterations(), 1);
    EXPECT_FLOAT_EQ(Settings().GetMinPenetrationForPenalty(), 1.0f);
    // The minimum penetration arrives in the tuning as the polygon radius, and it arrives after
    // the limit was applied: 1, not the stored 5.
    EXPECT_FLOAT_EQ(GetBox2DTuning().polygonRadius, 1.0f);
    EXPECT_FLOAT_EQ(GetBox2DTuning().velocityThreshold, 2.0f);
    EXPECT_FLOAT_EQ(GetBox2DTuningInForce().velocityThreshold, 2.0f) << "fixtures take the threshold";
}

TEST_F(Physics2DSettingsTest, ALoadedValueTheLibraryCannotUseIsLoggedOnceWithTheValueInForce)
{
    // Two values differ from what the library holds to, 0.75 against 0.5 and 180 against 90, and
    // so are logged. The third equals the library's own value and must stay silent.
    LoadSettings({{"m_TimeToSleep", 0.75}, {"m_MaxRotationSpeed", 180}, {"m_MaxLinearCorrection", 0.2}});
    // Taking the text also empties the console, which the last check of this test relies on.
    const std::string console = TakeConsole();
    EXPECT_EQ(Occurrences(console, "2D physics setting m_TimeToSleep 0.75 cannot be used by the physics library: "
                                   "0.5 is in force"),
              1)
        << console;
    EXPECT_EQ(Occurrences(console, "2D physics setting m_MaxRotationSpeed 180 cannot be used by the physics library: "
                                   "90 is in force"),
              1);
    EXPECT_EQ(Occurrences(console, "m_MaxLinearCorrection"), 0) << "the library's own value is no news";
    EXPECT_EQ(Occurrences(console, "m_MaxTranslationSpeed"), 0) << "nor a default left as it is";
    // The tuning has two views: the values as they were set, and the values the library works
    // with. They part here, 0.75 against 0.5, while a usable setting reads the same in both.
    EXPECT_FLOAT_EQ(GetBox2DTuning().timeToSleep, 0.75f) << "kept and reported as set";
    EXPECT_FLOAT_EQ(GetBox2DTuningInForce().timeToSleep, 0.5f);
    // Runs the load step again with unchanged values; the same messages must not come a second
    // time.
    Settings().AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_EQ(TakeConsole(), "") << "once";
}

TEST_F(Physics2DSettingsTest, TheLayerMatrixIsReadRowThenBitAndLayersOutsideItAreRefused)
{
    Json matrix = Json::array();
    // A set bit lets a pair collide. Row 3 has bit 8 cleared, 0xFFFFFEFF, so layer 3 ignores layer
    // 8, while row 8 keeps bit 3 and gives the opposite answer for the reversed pair.
    for (int row = 0; row < 32; ++row)
        matrix.push_back(row == 3 ? 0xFFFFFFFFu & ~(1u << 8) : 0xFFFFFFFFu);
    LoadSettings({{"m_LayerCollisionMatrix", matrix}});
    // Drops whatever loading has logged, so that the text read below comes from the queries.
    TakeConsole();
    EXPECT_TRUE(Settings().GetIgnoreLayerCollision(3, 8));
    EXPECT_FALSE(Settings().GetIgnoreLayerCollision(8, 3)) << "not made symmetric";
    // 32 is one past the last layer. The query answers false, the same as for a colliding pair, so
    // the console message is the sole sign of the refusal.
    EXPECT_FALSE(Settings().GetIgnoreLayerCollision(32, 0));
    EXPECT_NE(TakeConsole().find("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"),
              std::string::npos);
}

TEST_F(Physics2DSettingsTest, TheOldNameOfTheCallbackSettingIsReadIntoTheNewOne)
{
    // The description starts with no types and an object without field values; the expansion fills
    // in both, and the test then edits the result.
    Json description{{"types", Json::array()},
                     {"objects", Json::array({Json{{"localID", 1}, {"class", "Physics2DSettings"}, {"fields", Json::object()}}})}};
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    // The old name has to replace the new one in the type's field list and in the object's values,
    // or the written file would not agree with itself. The loop takes references, so the change
    // lands in the description.
    for (Json& field : description["types"][0]["fields"])
        if (field["name"] == "m_ChangeStopsCallbacks")
            field["name"] = "m_DeleteStopsCallbacks";
    Json& values = description["objects"][0]["fields"];
    values.erase("m_ChangeStopsCallbacks");
    values["m_DeleteStopsCallbacks"] = true;
    WrittenDataFile file(description, "renamed");
    ASSERT_NE(file.Load<Physics2DSettings>(1), nullptr);
    EXPECT_TRUE(file.Load<Physics2DSettings>(1)->GetChangeStopsCallbacks());
}

TEST_F(Physics2DSettingsTest, AMaterialReadsItsValuesWithinTheirLimits)
{
    // Each value lies beyond one end of its range: friction -1 is raised to 0, and bounciness
    // 200000 is lowered to 100000.
    Json description{{"types", Json::array()},
                     {"objects", Json::array({Json{{"localID", 1},
                                                   {"class", "PhysicsMaterial2D"},
                                                   {"fields", {{"m_Name", "Slick"}, {"friction", -1}, {"bounciness", 200000}}}}})}};
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    WrittenDataFile file(description, "material");
    const PhysicsMaterial2D* material = file.Load<PhysicsMaterial2D>(1);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFriction(), 0.0f);
    EXPECT_FLOAT_EQ(material->GetBounciness(), 100000.0f);
}

// Values that are no number pass a plain clamp; kept, they would make the bodies' positions, or
// their contacts, none.
TEST_F(Physics2DSettingsTest, AGravityOrMaterialThatIsNoNumberTakesItsDefaultOrLowerBound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Physics2DSettings& settings = Settings();
    // The settings object outlives this block of checks, so its gravity is remembered here and put
    // back before the material part begins.
    const Vector2f before = settings.GetGravity();
    // Setting does not reject the vector: the message expected below quotes (nan, inf), so the
    // values reach the consistency check as given.
    settings.SetGravity(Vector2f{nan, std::numeric_limits<float>::infinity()});
    ConsoleCapture console;
    settings.CheckConsistency();
    EXPECT_NE(console.Text().find("2D physics gravity (nan, inf) is not a finite vector; (0, -9.81) is used"),
              std::string::npos)
        << console.Text();
    // The vector is replaced as a whole by the default (0, -9.81), not component by component with
    // zeros.
    EXPECT_EQ(settings.GetGravity().x, 0.0f);
    EXPECT_FLOAT_EQ(settings.GetGravity().y, -9.81f);
    settings.SetGravity(before);

    auto* material = static_cast<PhysicsMaterial2D*>(
        CreateObjectOfClass(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->SetFriction(nan);
    material->SetBounciness(nan);
    material->CheckConsistency();
    // Unlike gravity, a material value that is no number ends at the lower limit 0, where a
    // friction of -1 ends too.
    EXPECT_EQ(material->GetFriction(), 0.0f);
    EXPECT_EQ(material->GetBounciness(), 0.0f);
    DestroySingleObject(material);
}

TEST_F(Physics2DSettingsTest, OnlyAGravityOtherThanNoneWakesTheBodies)
{
    // Both bodies start asleep through sleeping mode 2 and differ in gravity scale alone, so that
    // scale decides which of them wakes.
    LoadScene(Json::array({Json{{"name", "Sleeper"},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", {{"m_SleepingMode", 2}}}}})}},
                           Json{{"name", "Floater"},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"},
                                                                 {"fields", {{"m_SleepingMode", 2}, {"m_GravityScale", 0}}}}})}}}));
    Settings().SetGravity(Vector2f{0.0f, 0.0f});
    Settings().ApplyGravity();
    EXPECT_TRUE(Get<Rigidbody2D>("Sleeper").IsSleeping());
    // A sideways pull counts as much as a downward one; what matters is that the vector is not
    // zero.
    Settings().SetGravity(Vector2f{1.0f, 0.0f});
    Settings().ApplyGravity();
    EXPECT_FALSE(Get<Rigidbody2D>("Sleeper").IsSleeping());
    EXPECT_TRUE(Get<Rigidbody2D>("Floater").IsSleeping()) << "no gravity acts on it";
    EXPECT_FLOAT_EQ(GetPhysics2DWorld()->GetGravity().x, 1.0f);
}

TEST_F(Physics2DSettingsTest, AWorldLeftEmptyByAnUnloadIsReplacedWithTheSettingsGravity)
{
    LoadScene(Json::array({Json{{"name", "Body"}, {"components", Json::array({Json{{"class", "Rigidbody2D"}}})}}}));
    // Kept for the comparison below. Once the world has been replaced, this pointer must not be
    // used, and the later checks fetch the world again.
    Box2DWorld* world = GetPhysics2DWorld();
    ResetPhysics2DWorldIfEmpty();
    EXPECT_EQ(GetPhysics2DWorld(), world) << "a body is still in it";
    DestroyObjectImmediate(&Find("Body"), true);
    // ApplyGravity is not called here: -3 is expected to reach the new world through the reset
    // itself.
    Settings().SetGravity(Vector2f{0.0f, -3.0f});
    ResetPhysics2DWorldIfEmpty();
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    EXPECT_FLOAT_EQ(GetPhysics2DWorld()->GetGravity().y, -3.0f);
    EXPECT_EQ(GetPhysics2DWorld()->GetBodyCount(), 1) << "only the new ground body";
}
