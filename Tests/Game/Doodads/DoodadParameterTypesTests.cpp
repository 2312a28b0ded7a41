// The level objects' parameter kinds: lookups by exact kind, their defaults, the types a kind
// documents, the chest's loot table names and the art copies a doodad makes under a parent.
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace doodad_parameter_types_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Adds nothing to its base, so the type alone decides whether a lookup for DelayParameter finds
// it.
class LongDelayParameter : public DelayParameter
{
    SCRIPT_CLASS(LongDelayParameter, DelayParameter, kGameAssemblyName, "DoodadTypesTests", "LongDelayParameter")
};

// A kind that documents two parameter types over a base with none.
class TimedShooterProbe : public Doodad
{
    SCRIPT_CLASS(TimedShooterProbe, Doodad, kGameAssemblyName, "DoodadTypesTests", "TimedShooterProbe")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override
    {
        // The base's types go in first and each CombineTypes call adds one at the end, so the
        // result reads base types, DelayParameter, IntervalParameter. The tests rely on that
        // order.
        auto* types = DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(),
                                                     ScriptSystemTypeOf<DelayParameter>());
        return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<IntervalParameter>());
    }
};

// Counts occurrences that do not overlap, as the search resumes after each match: "aa" is found
// twice in "aaaa". `part` must not be empty, since the search moves on by its length.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class DoodadParameterTypesTest : public level_frames::LevelFramesTest
{
protected:
    // Builds the array in the order listed. The order matters, because a lookup returns the first
    // parameter of its type.
    static ScriptArrayOf<DoodadParameters*>* Parameters(std::initializer_list<DoodadParameters*> list)
    {
        auto* array = ScriptNewArray<DoodadParameters*>(static_cast<int32_t>(list.size()));
        int32_t i = 0;
        for (DoodadParameters* parameter : list)
            (*array)[i++] = parameter;
        return array;
    }
};

TEST_F(DoodadParameterTypesTest, TwoDelaysGiveTheFirstAndADerivedDelayIsNotADelay)
{
    auto* doodad = Object("Shooter")->AddComponent<TimedShooterProbe>();
    GameObject* placement = Object("Placement");
    auto* first = placement->AddComponent<DelayParameter>();
    auto* second = placement->AddComponent<DelayParameter>();
    // Different delays show which of the two was returned: 1.5 is the first one, 4.0 would be the
    // second.
    first->m_delayTimeInSeconds = 1.5f;
    second->m_delayTimeInSeconds = 4.0f;
    doodad->OnInit(Parameters({first, second}));
    ASSERT_NE(doodad->GetParameter<DelayParameter>(), nullptr);
    EXPECT_EQ(doodad->GetParameter<DelayParameter>()->get_delayTime(), 1.5f);

    auto* longer = placement->AddComponent<LongDelayParameter>();
    // The second initialisation replaces the whole set. The earlier plain delays must be gone, and
    // the derived one must not stand in for them, so the lookup gives null.
    doodad->OnInit(Parameters({longer}));
    EXPECT_EQ(doodad->GetParameter<DelayParameter>(), nullptr) << "re-initialised without a plain delay";
}

TEST_F(DoodadParameterTypesTest, KindsDocumentTheirBaseTypesFirstAndAbsentArraysAreNotCombined)
{
    auto* doodad = Object("Shooter")->AddComponent<TimedShooterProbe>();
    ScriptArrayOf<System::Type*>* types = doodad->get_doodadParameterTypes();
    ASSERT_EQ(types->GetLength(), 2);
    EXPECT_EQ((*types)[0], ScriptSystemTypeOf<DelayParameter>());
    EXPECT_EQ((*types)[1], ScriptSystemTypeOf<IntervalParameter>());

    ConsoleCapture console;
    // With one side absent the other comes back unchanged, as the same array. With both absent the
    // result is null. The casts choose between the overload that takes a single type and the one
    // that takes an array.
    EXPECT_EQ(DoodadParameters::CombineTypes(types, static_cast<System::Type*>(nullptr)), types);
    EXPECT_EQ(DoodadParameters::CombineTypes(nullptr, types), types);
    EXPECT_EQ(DoodadParameters::CombineTypes(static_cast<ScriptArrayOf<System::Type*>*>(nullptr),
                                             static_cast<System::Type*>(nullptr)),
              nullptr);
    // One message for each of the three calls, so the pair of nulls is reported once and not
    // twice.
    EXPECT_EQ(CountOf(console.Text(), " Not combining types because something is null"), 3u);
}

TEST_F(DoodadParameterTypesTest, NewParametersTakeTheirDefaults)
{
    GameObject* placement = Object("Placement");
    // Each component is read straight after it is added, with no field set, so these are the
    // values a placement has when the level stores nothing else.
    EXPECT_EQ(placement->AddComponent<IntervalParameter>()->get_interval(), 3.0f);
    EXPECT_TRUE(placement->AddComponent<RepeatableActionParameter>()->get_repeatAction());
    EXPECT_TRUE(placement->AddComponent<StartActiveParameter>()->startActive);
    EXPECT_EQ(placement->AddComponent<DiagonalDirectionParameter>()->get_startingDirection(),
              NoxBubbleDirection::bottomRight);
    EXPECT_EQ(Framework::Utf8(placement->AddComponent<LostVillagerParameter>()->dialogue),
              "Thanks for rescuing me! I'll see you back in town!");
    EXPECT_EQ(placement->AddComponent<TreasureChestParameter>()->typeOfChest, TreasureChestParameter::Type::Small);
    EXPECT_EQ(placement->AddComponent<StateKitParameter>()->stateKitFsm, nullptr) << "no machine on the placement";
}

TEST_F(DoodadParameterTypesTest, AChestsLootTableJoinsItsKindItsZoneAndChestLoot)
{
    // Kind, zone and the fixed ending are joined in that order: "Large", "Cave" and "ChestLoot".
    EXPECT_EQ(Framework::Utf8(TreasureChestParameter::GetLootTableId(TreasureChestParameter::Type::Large, Framework::Text("Cave"))),
              "LargeCaveChestLoot");
    auto* chest = Object("Placement")->AddComponent<TreasureChestParameter>();
    chest->typeOfChest = TreasureChestParameter::Type::Food;
    EXPECT_EQ(Framework::Utf8(chest->get_lootTableId()), "FoodChestLoot") << "no universe: no zone";
}

// The editor's preview is made only where none stands yet and goes once the game runs, so the art a
// doodad makes is never shown twice; a call without a parameter is refused with an error.
TEST_F(DoodadParameterTypesTest, TheArtPreviewIsMadeOnlyWhereNoneIsAndGoesInTheRunningGame)
{
    // The preview's "EditorOnly" is one of the default tags.
    TagManager::ResetDefaults();
    auto* prefab = Object("Art")->AddComponent<CvStubAnim>();
    GameObject* placement = Object("Placement");
    // Kept inactive so that the placement does not wake yet. The preview checks below are called
    // by hand and act as they would in the editor.
    placement->SetActive(false);
    auto* art = placement->AddComponent<AnimPrefabParameter>();
    art->m_animParent = Object("ArtParent")->get_transform();
    // A parent is set but no prefab, so there is nothing to copy and no instance may appear.
    AnimPrefabParameter::CheckAnimInstance(art);
    EXPECT_EQ(art->m_editorInstance, nullptr) << "no prefab";
    art->m_animPrefab = prefab;
    AnimPrefabParameter::CheckAnimInstance(art);
    ASSERT_NE(art->m_editorInstance, nullptr);
    GameObject* preview = art->m_editorInstance->PrefabPoolable::get_gameObject();
    EXPECT_EQ(Framework::Utf8(preview->get_tag()), "EditorOnly");
    EXPECT_EQ(preview->get_transform()->get_parent(), art->m_animParent);
    // Forgets the instance while the preview still hangs under the parent, so the parent's
    // children are now the one sign that a preview exists.
    art->m_editorInstance = nullptr;
    AnimPrefabParameter::CheckAnimInstance(art);
    EXPECT_EQ(art->m_animParent->get_childCount(), 1) << "a parent with children gets no second preview";
    // The reference is put back so that the placement knows what to remove when it wakes.
    art->m_editorInstance = preview->GetComponent<CvStubAnim>();

    ConsoleCapture console;
    AnimPrefabParameter::CheckAnimInstance(nullptr);
    EXPECT_NE(console.Text().find(" AnimPrefabParameter.CheckAnimInstance was given no parameter to check."),
              std::string::npos)
        << console.Text();

    placement->SetActive(true);
    // The frame lets a destruction that was put off until the frame's end take effect before the
    // check.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(preview)) << "the running game drops the preview";
    TagManager::ResetDefaults();
}

TEST_F(DoodadParameterTypesTest, ArtCopiesHangUnderTheParentAtScaleOne)
{
    GameObject* parent = Object("Parent");
    // A moved and enlarged parent separates local values from world ones. The copy sits at the
    // parent's own position, and its local scale stays 1, so its size in the world follows the
    // parent's scale of 2.
    parent->get_transform()->set_position(Vector3(2.0f, 3.0f, 0.0f));
    parent->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    auto* prefab = Object("Art")->AddComponent<CvStubAnim>();
    // A null from either InstantiateAnim or the cast stops the test at the assertion below, before
    // the copy is used.
    auto* copy = dynamic_cast<CvAnim*>(Doodad::InstantiateAnim(prefab, parent->get_transform()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, prefab);
    EXPECT_EQ(copy->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(copy->get_transform()->get_position(), Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(copy->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    // Without a parent or without a prefab nothing is made and null comes back. The casts pick the
    // overloads for the two animation types, so both are covered.
    EXPECT_EQ(Doodad::InstantiateAnim(prefab, nullptr), nullptr);
    EXPECT_EQ(Doodad::InstantiateAnim(static_cast<CvAnim*>(nullptr), parent->get_transform()), nullptr);
    EXPECT_EQ(Doodad::InstantiateAnim(static_cast<ZiruvoZedez::BoneAnimation*>(nullptr), parent->get_transform()),
              nullptr);
}
}

SCRIPT_MEMBERS(doodad_parameter_types_tests::LongDelayParameter)
{
}

SCRIPT_MEMBERS(doodad_parameter_types_tests::TimedShooterProbe)
{
}
