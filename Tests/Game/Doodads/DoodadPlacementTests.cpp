// Placed objects: parameters by exact type, the two simple parameter kinds, placements of pooled
// and unpooled kinds under the room's placement manager, the doodad's id, and the prefab loader.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game/Doodads/DoodadPlacement.h"
#include "Game/Doodads/DoodadPlacementManager.h"
#include "Game/Doodads/OnEventTriggerPrefabPlacement.h"
#include "Game/Doodads/PlacementDataTypes.h"
#include "Game/Doodads/PrefabPlacement.h"
#include "Game/Doodads/TimedOnOffParameter.h"
#include "Game/Doodads/TransformParameter.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadResult.h"
#include "Game/Items/PrefabLoader.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/AutoRotate.h"
#include "Game/Presentation/CvAnim.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/settings/BuildSettings.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace doodad_placement_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Carries one number, so a test can tell which parameter a doodad was given.
class ProbeParameter : public DoodadParameters
{
    SCRIPT_CLASS(ProbeParameter, DoodadParameters, kGameAssemblyName, "DoodadTests", "ProbeParameter")
public:
    float m_value = 0.0f;
};

// Adds no data. It exists to have a type of its own beneath ProbeParameter for the lookups by
// exact type.
class DerivedProbeParameter : public ProbeParameter
{
    SCRIPT_CLASS(DerivedProbeParameter, ProbeParameter, kGameAssemblyName, "DoodadTests", "DerivedProbeParameter")
};

// Counts its initialisations and notes the parameter value it read.
class ProbeDoodad : public Doodad
{
    SCRIPT_CLASS(ProbeDoodad, Doodad, kGameAssemblyName, "DoodadTests", "ProbeDoodad")
public:
    // Answers from a field, so one class can stand for both pooled and unpooled kinds.
    bool get_supportsPooling() override { return m_pooled; }
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) override
    {
        // The base call must come first, because it stores the new set that GetParameter then
        // searches. After it, a second initialisation reads its own parameters and not the
        // previous ones.
        Doodad::OnInit(parameters);
        ++inits;
        ProbeParameter* probe = GetParameter<ProbeParameter>();
        // -1 marks an initialisation that found no parameter, which keeps it apart from the 0 of a
        // doodad never initialised.
        value = probe != nullptr ? probe->m_value : -1.0f;
    }

    // Registered as a script field below, so an instance copied from the prefab has the same
    // setting. `inits` and `value` are not registered: each copy counts from zero.
    bool m_pooled = false;
    int32_t inits = 0;
    float value = 0.0f;
};

// An appear effect that notes how often it is played.
class AppearProbe : public CvAnim
{
    SCRIPT_CLASS(AppearProbe, CvAnim, kGameAssemblyName, "DoodadTests", "AppearProbe")
public:
    // Replaces playback with a count, so the test needs no real animation.
    void Play() override { ++plays; }

    int32_t plays = 0;

protected:
    // There is no underlying animation to hand out, and Play above does not ask for one.
    Anim* get_anim() override { return nullptr; }
};

// A component of a level that stores a placement-data record.
class PlacementDataHolder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlacementDataHolder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "DoodadTests", "PlacementDataHolder")
public:
    // Null until a level is loaded into it. The loading test checks that the record was created as
    // well as filled.
    BombeePlacementData* bombee = nullptr;
};

// The loader handlers below are plain functions with no object of their own, so they write here.
// The order of the entries is part of what is tested, and the test that uses the list clears it at
// its start and end.
std::vector<std::string> g_Loads;

// Matches are counted without overlap. `part` must not be empty, since the search moves on by its
// length.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void NoteSucceeded(const CvCallback&, Corvane::Loader*)
{
    g_Loads.push_back("succeeded");
}
void NoteFailed(const CvCallback&, Corvane::Loader*)
{
    g_Loads.push_back("failed");
}
void NoteResult(const CvCallback&, Corvane::LoadResult* result)
{
    // Writes down the outcome as well as the call, so one handler serves both loads that succeed
    // and loads that fail.
    g_Loads.push_back(std::string("result ") + (result->didLoadSuccessfully ? "true" : "false"));
}

class DoodadPlacementTest : public level_frames::LevelFramesTest
{
protected:
    // The prefab is an ordinary live object, which can be copied like a stored one. Its name,
    // "Crate", is what instances are expected to carry.
    ProbeDoodad* MakePrefab(bool pooled)
    {
        auto* prefab = Object("Crate")->AddComponent<ProbeDoodad>();
        prefab->m_pooled = pooled;
        return prefab;
    }

    // A placement of the prefab at `at` carrying a probe parameter of `value`, woken.
    DoodadPlacement* Place(ProbeDoodad* prefab, Vector3 at, float value)
    {
        GameObject* object = Object("Placement");
        // Held inactive until position, parameter and prefab are all set. An unpooled placement
        // makes its instance as it wakes, so a prefab assigned after SetActive(true) would come
        // too late.
        object->SetActive(false);
        object->get_transform()->set_position(at);
        object->AddComponent<ProbeParameter>()->m_value = value;
        auto* placement = object->AddComponent<DoodadPlacement>();
        placement->m_prefabToInstantiate = prefab;
        object->SetActive(true);
        return placement;
    }

    // Null entries are allowed and kept in the array, which lets a test check that a doodad skips
    // them.
    static ScriptArrayOf<DoodadParameters*>* Parameters(std::initializer_list<DoodadParameters*> list)
    {
        auto* array = ScriptNewArray<DoodadParameters*>(static_cast<int32_t>(list.size()));
        int32_t i = 0;
        for (DoodadParameters* parameter : list)
            (*array)[i++] = parameter;
        return array;
    }
};

TEST_F(DoodadPlacementTest, ParametersAreFoundByTheirExactTypeAndTheFirstOfATypeWins)
{
    ProbeDoodad* doodad = MakePrefab(false);
    EXPECT_EQ(doodad->GetParameter<ProbeParameter>(), nullptr) << "before the first initialisation";
    GameObject* holder = Object("Parameters");
    auto* first = holder->AddComponent<ProbeParameter>();
    auto* second = holder->AddComponent<ProbeParameter>();
    auto* derived = holder->AddComponent<DerivedProbeParameter>();
    // The leading null must be passed over without ending the search. Of the two plain probes the
    // first wins, and the derived one is found under its own type.
    doodad->OnInit(Parameters({nullptr, first, second, derived}));
    EXPECT_EQ(doodad->GetParameter<ProbeParameter>(), first);
    EXPECT_EQ(doodad->GetParameter<DerivedProbeParameter>(), derived);
    EXPECT_EQ(doodad->GetParameter<TimedOnOffParameter>(), nullptr);

    // A derived kind alone is not found under its base; a later initialisation forgets the old set.
    doodad->OnInit(Parameters({derived}));
    EXPECT_EQ(doodad->GetParameter<ProbeParameter>(), nullptr);
    // Null parameters leave an empty set rather than none at all, so the count can still be read.
    doodad->OnInit(nullptr);
    EXPECT_EQ(doodad->get_doodadParameters()->get_Count(), 0);
}

TEST_F(DoodadPlacementTest, SimpleParametersTakeTheirPositionOnceAndStartAlwaysOn)
{
    GameObject* target = Object("Target");
    target->get_transform()->set_position(Vector3(4.0f, 6.0f, 1.0f));
    GameObject* object = Object("Parameter");
    // Inactive while the reference is set, because the position is read at Awake. One parameter
    // has no transform assigned and falls back on its own object; the other reads the target.
    object->SetActive(false);
    object->get_transform()->set_position(Vector3(-2.0f, 3.5f, 0.0f));
    auto* own = object->AddComponent<TransformParameter>();
    auto* referenced = object->AddComponent<TransformParameter>();
    referenced->m_transform = target->get_transform();
    object->SetActive(true);
    // The target moves after Awake, so a parameter that looked again on each call would give (9,
    // 9) instead of (4, 6).
    target->get_transform()->set_position(Vector3(9.0f, 9.0f, 0.0f));
    EXPECT_EQ(own->get_position(), RevazErevav::Vector2(-2.0f, 3.5f));
    EXPECT_EQ(referenced->get_position(), RevazErevav::Vector2(4.0f, 6.0f)) << "taken at Awake only";

    auto* timing = object->AddComponent<TimedOnOffParameter>();
    EXPECT_TRUE(timing->get_alwaysOn());
    EXPECT_EQ(timing->get_onTime(), 0.0f);
    EXPECT_EQ(timing->get_offTime(), 0.0f);
}

TEST_F(DoodadPlacementTest, PooledKindsComeWithEachRoomVisitAndUnpooledOnesOnce)
{
    // The two placements differ in whether their prefab supports pooling. The pooled one gets its
    // instance when the manager enters the room, the plain one when it wakes.
    ProbeDoodad* pooledPrefab = MakePrefab(true);
    DoodadPlacement* pooled = Place(pooledPrefab, Vector3(3.0f, 1.0f, 2.0f), 7.0f);
    EXPECT_EQ(pooled->get_transform()->get_position(), Vector3(3.0f, 1.0f, 0.0f)) << "moved onto the play plane";
    EXPECT_EQ(pooled->get_doodadInstance(), nullptr) << "pooled kinds wait for the room";

    ProbeDoodad* plainPrefab = MakePrefab(false);
    DoodadPlacement* plain = Place(plainPrefab, Vector3(5.0f, 1.0f, 0.0f), 2.0f);
    ASSERT_NE(plain->get_doodadInstance(), nullptr) << "made as the room's objects wake";

    auto* manager = Object("Room")->AddComponent<DoodadPlacementManager>();
    // Entering and leaving a room that has no placements yet must pass without trouble.
    manager->Init();
    manager->Exit();
    // The placements are hung under the manager after it was made, so its array has to be
    // refreshed to include them.
    pooled->get_transform()->set_parent(manager->get_transform());
    plain->get_transform()->set_parent(manager->get_transform());
    manager->RefreshPlacementArray();
    ASSERT_EQ(manager->m_childPlacements->GetLength(), 2);

    // Before this frame the plain instance exists but is not initialised. Start, which runs with
    // the first frame, hands it the parameters.
    RunFrame();
    auto* plainInstance = static_cast<ProbeDoodad*>(plain->get_doodadInstance());
    EXPECT_EQ(plainInstance->inits, 1) << "initialised in Start";
    EXPECT_EQ(plainInstance->value, 2.0f);

    manager->Init();
    auto* instance = static_cast<ProbeDoodad*>(pooled->get_doodadInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Framework::Utf8(instance->get_gameObject()->get_name()), "Crate") << "no copy suffix";
    EXPECT_EQ(instance->get_transform()->get_parent(), pooled->get_transform());
    // The instance stands on the play plane too: the placement was set at z 2 and moved to z 0 as
    // it woke.
    EXPECT_EQ(instance->get_transform()->get_position(), Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(instance->value, 7.0f);
    // Leaving parks the instance and does not destroy it, so the pointer can still be read after
    // this call.
    manager->Exit();
    EXPECT_TRUE(instance->get_inPool());
    manager->Init();
    EXPECT_EQ(pooled->get_doodadInstance(), instance) << "the parked instance comes back";
    // One initialisation for each visit: the first Init made it 1, the return makes it 2.
    // Parameters are handed over again on every visit and not just when the instance is made.
    EXPECT_EQ(instance->inits, 2);
    EXPECT_EQ(plainInstance->inits, 1) << "the room's placement manager leaves unpooled kinds alone";
}

// A level saved with the editor's preview under a placement still shows one instance: the preview
// goes as the placement wakes, and every doodad on the instance takes the placement's parameters.
TEST_F(DoodadPlacementTest, ASavedPreviewMakesWayForOneInstanceWhoseDoodadsAllTakeTheParameters)
{
    // With the doodad MakePrefab adds, the prefab carries three on one object, so a placement that
    // initialised just one of them would leave two at zero.
    ProbeDoodad* prefab = MakePrefab(false);
    prefab->get_gameObject()->AddComponent<ProbeDoodad>();
    prefab->get_gameObject()->AddComponent<ProbeDoodad>();
    GameObject* object = Object("Placement");
    object->SetActive(false);
    object->AddComponent<ProbeParameter>()->m_value = 3.0f;
    GameObject* preview = Object("Crate");
    preview->AddComponent<ProbeDoodad>();
    // The preview hangs where the editor would have left it, directly under the placement, before
    // the placement wakes.
    preview->get_transform()->SetParent(object->get_transform(), false);
    auto* placement = object->AddComponent<DoodadPlacement>();
    placement->m_prefabToInstantiate = prefab;
    object->SetActive(true);

    // No frame has run since SetActive, so the preview must go within the waking itself. A
    // destruction at the frame's end would leave two children here.
    EXPECT_FALSE(Framework::IsAlive(preview)) << "the saved preview goes";
    ASSERT_NE(placement->get_doodadInstance(), nullptr);
    ASSERT_EQ(object->get_transform()->get_childCount(), 1);
    EXPECT_EQ(object->get_transform()->GetChild(0), placement->get_doodadInstance()->get_transform());
    // Unpooled instances are initialised in Start, which needs this frame.
    RunFrame();
    ScriptArrayOf<ProbeDoodad*>* doodads = placement->get_doodadInstance()->get_gameObject()->GetComponents<ProbeDoodad>();
    ASSERT_EQ(doodads->GetLength(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ((*doodads)[i]->inits, 1) << i;
        EXPECT_EQ((*doodads)[i]->value, 3.0f) << i;
    }
}

// A stored list whose placement went missing in the data, or was destroyed since, skips that entry
// with an error and still serves the others.
TEST_F(DoodadPlacementTest, TheRoomsManagerSkipsAbsentPlacementsWithAnError)
{
    ProbeDoodad* prefab = MakePrefab(true);
    DoodadPlacement* kept = Place(prefab, Vector3(1.0f, 1.0f, 0.0f), 4.0f);
    DoodadPlacement* gone = Place(prefab, Vector3(2.0f, 1.0f, 0.0f), 5.0f);
    auto* manager = Object("Room")->AddComponent<DoodadPlacementManager>();
    // The sound placement comes last, so the manager has to get past a null and a destroyed entry
    // to reach it.
    manager->m_childPlacements = ScriptNewArray<DoodadPlacement*>(3);
    (*manager->m_childPlacements)[0] = nullptr;
    (*manager->m_childPlacements)[1] = gone;
    (*manager->m_childPlacements)[2] = kept;
    // Destroyed after it was listed, so the array still points to it. This entry is not null and
    // has to be recognised as dead.
    RevazErevav::Object::DestroyImmediate(gone->get_gameObject());
    ConsoleCapture console;
    manager->Init();
    ASSERT_NE(kept->get_doodadInstance(), nullptr);
    EXPECT_EQ(static_cast<ProbeDoodad*>(kept->get_doodadInstance())->value, 4.0f);
    manager->Exit();
    EXPECT_TRUE(kept->get_doodadInstance()->get_inPool());
    // Two bad entries, each reported once by Init and once by Exit, make four messages.
    EXPECT_EQ(CountOf(console.Text(), "DoodadPlacementManager Room has a missing placement at index"), 4u)
        << console.Text();
}

TEST_F(DoodadPlacementTest, APlacementWithoutAPrefabWarnsAndShowsASpinningCube)
{
    // A debug build's settings, taken away with the test's managers.
    BuildSettings* buildSettings = CreateObjectOfType<BuildSettings>();
    buildSettings->AwakeFromLoad(kAwakeDefault);
    SetManagerInContext(kBuildSettingsSlot, buildSettings);
    // Capturing starts before the placement is activated, since the warning is logged as it wakes.
    ConsoleCapture console;
    GameObject* object = Object("Lost");
    object->SetActive(false);
    auto* placement = object->AddComponent<DoodadPlacement>();
    object->SetActive(true);
    EXPECT_NE(console.Text().find("] DoodadPlacement Lost has no doodad prefab to place!"), std::string::npos)
        << console.Text();
    // The cube is a child of the placement, so it shows in the level where the missing doodad
    // should be.
    ASSERT_EQ(placement->get_transform()->get_childCount(), 1);
    GameObject* cube = placement->get_transform()->GetChild(0)->get_gameObject();
    auto* spin = cube->GetComponent<AutoRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->speed, 90.0f);
    EXPECT_EQ(spin->axis, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(spin->useRealTime);
    // Without a prefab both calls must do nothing and leave no instance behind.
    placement->Init();
    placement->Exit();
    EXPECT_EQ(placement->get_doodadInstance(), nullptr);
}

TEST_F(DoodadPlacementTest, EventPlacementsOfOneIdEachPlaceOnceAndThenGo)
{
    GameObject* prefab = Object("Bridge");
    // The prefab's own scale of 3 must not reach the copies, which are expected at scale 1.
    prefab->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    GameObject* parent = Object("Room");
    std::vector<OnEventTriggerPrefabPlacement*> placements;
    for (float x : {1.0f, 4.0f})
    {
        GameObject* object = Object("Appear");
        object->get_transform()->set_parent(parent->get_transform());
        object->get_transform()->set_position(Vector3(x, 2.0f, 0.0f));
        auto* placement = object->AddComponent<OnEventTriggerPrefabPlacement>();
        placement->m_placeOnThisEventId = Framework::Text("bridge");
        placement->m_prefabToPlace = prefab;
        placements.push_back(placement);
    }
    // The placements need a frame to start before they can hear an event.
    RunFrame();
    // An event with another id places nothing: the room still holds just the two placements.
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("other")));
    EXPECT_EQ(parent->get_transform()->get_childCount(), 2);
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("bridge")));
    // The second matching event shows that each placement serves once. If both events counted, the
    // room would hold six children instead of four.
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("bridge")));
    ASSERT_EQ(parent->get_transform()->get_childCount(), 4) << "one copy each, beside its placement";
    // Both placements stopped listening once they had placed, so the bus has no entry left for
    // this event type, although the placements themselves still exist.
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<IdEvent>()));
    // Children 0 and 1 are the placements, so child 2 is the copy made first, by the placement at
    // x 1.
    RevazErevav::Transform* copy = parent->get_transform()->GetChild(2);
    EXPECT_EQ(copy->get_position(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(copy->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));

    // The five seconds must run out between 140 and 160 frames. At a thirtieth of a second a frame
    // they end at about 150, which leaves ten frames of room on either side.
    RunFrames(140);
    EXPECT_TRUE(Framework::IsAlive(placements[0]));
    RunFrames(20);
    EXPECT_FALSE(Framework::IsAlive(placements[0])) << "gone five seconds after placing";
    EXPECT_FALSE(Framework::IsAlive(placements[1]));
}

// The effect is news, not a fault: it is logged plainly, beside the placed prefab, on the
// placement's layer, and played.
TEST_F(DoodadPlacementTest, AnAppearEffectIsLoggedAsNewsAndPlaysBesideThePlacedPrefab)
{
    GameObject* parent = Object("Room");
    auto* effect = Object("Puff")->AddComponent<AppearProbe>();
    GameObject* object = Object("Appear");
    // A layer other than the default, so that finding it on the effect's copy means it was taken
    // over from the placement.
    object->set_layer(9);
    object->get_transform()->set_parent(parent->get_transform());
    auto* placement = object->AddComponent<OnEventTriggerPrefabPlacement>();
    placement->m_placeOnThisEventId = Framework::Text("bridge");
    placement->m_prefabToPlace = Object("Bridge");
    placement->m_appearEffectPrefab = effect;
    RunFrame();
    ConsoleCapture console;
    // Finds out which console level a plain line and a warning have, so the test need not know the
    // numbers. If the two were equal the later check would prove nothing, so they must differ.
    Framework::LogInfo("plain");
    const int plainLevel = console.LastLevel();
    Framework::LogWarning("warning");
    ASSERT_NE(console.LastLevel(), plainLevel);
    // Cleared so that the text searched below comes from the event alone.
    console.Clear();
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("bridge")));
    EXPECT_NE(console.Text().find("] appearEffect: Puff"), std::string::npos) << console.Text();
    EXPECT_EQ(console.LastLevel(), plainLevel) << "a plain log line, not a warning";
    // The room now holds the placement, the placed prefab and the effect. The effect is child 2,
    // so it was made after the prefab's copy.
    ASSERT_EQ(parent->get_transform()->get_childCount(), 3);
    auto* copy = parent->get_transform()->GetChild(2)->get_gameObject()->GetComponent<AppearProbe>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->plays, 1);
    EXPECT_EQ(copy->get_gameObject()->get_layer(), 9);
    EXPECT_EQ(effect->plays, 0) << "the prefab itself is left alone";
}

// A level written with the records, in the layout a live component stores, reads back with them.
TEST_F(DoodadPlacementTest, PlacementDataStoredInALevelLoadsWithItsValues)
{
    using SceneFileDescription::Json;
    namespace scene = SceneFileDescription;
    // This live component is there so that its layout can be read. Taking the layout from the code
    // itself keeps the written file in step with the fields the class registers.
    auto* probe = Object("Probe")->AddComponent<PlacementDataHolder>();
    TypeTree tree;
    BuildTypeTree(*FindObjectInMap(probe->GetInstanceID()), tree, kTransferReadWriteFromSerializedFile);
    SerializedTools::TypeNode layout;
    std::string error;
    ASSERT_TRUE(SerializedTools::TypeNodeFromTypeTree(tree, layout, error)) << error;
    // The file describes the types its objects use. For the script component only the children of
    // the tree are passed on, as the entry itself stands for the root.
    Json description = scene::DescriptionWithTypes(
        {scene::GameObjectLayout(), scene::TransformLayout(), scene::ScriptAssetLayout(),
         Json{{"class", "PlacementDataHolder"}, {"classID", 114},
              {"fields", SerializedTools::TypeNodeToJson(layout)["children"]}}});
    // Objects refer to each other by number within the file: 1 is the game object, 2 its
    // transform, 3 the script asset and 4 the component. The component names both its object, 1,
    // and its script, 3, and without the latter link no PlacementDataHolder could be made.
    description["objects"] = Json::array(
        {scene::GameObjectObject(1, "Bombee", Json::array({scene::ComponentEntry(4, 2), scene::ComponentEntry(114, 4)})),
         scene::TransformObject(2, 1, {}, 0), scene::ScriptAssetObject(3, "PlacementDataHolder", "DoodadTests"),
         scene::BehaviourObject(4, "PlacementDataHolder", 1, 3,
                                {{"bombee", {{"testString", "buzz"}, {"pingPongOffset", {{"x", 1.5}, {"y", -2.0}}}}}})});
    // The process id in the name keeps test runs going on at the same time from writing to one
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("placement-data-" + std::to_string(getpid()))).string();
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    // `first` is the base from which SceneObject finds a loaded object by its number in the file.
    const InstanceID first = scene::LoadSceneFile(path);
    ::Object* loadedObject = scene::SceneObject(first, 1);
    auto* behaviour = static_cast<::ScriptBehaviour*>(scene::SceneObject(first, 4));
    // The component is checked before its instance is asked for, so a failed load ends at the
    // assertion and not in a crash.
    auto* holder = behaviour != nullptr ? static_cast<PlacementDataHolder*>(behaviour->GetInstance()) : nullptr;
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->bombee, nullptr);
    EXPECT_EQ(Framework::Utf8(holder->bombee->testString), "buzz");
    EXPECT_EQ(holder->bombee->pingPongOffset, RevazErevav::Vector2(1.5f, -2.0f));
    // The loaded objects go first, then the file is closed, and only then is it removed from disk.
    scene::DestroySceneObjects({loadedObject});
    GetPersistentManager().CloseFile(path);
    std::filesystem::remove(path);
}

TEST_F(DoodadPlacementTest, APrefabPlacementLeavesItsPrefabInItsPlace)
{
    ConsoleCapture console;
    GameObject* prefab = Object("Lamp");
    GameObject* parent = Object("Room");
    GameObject* object = Object("LampPlacement");
    // Inactive until the prefab is assigned, because a placement that wakes without one destroys
    // itself, as the empty one below does.
    object->SetActive(false);
    object->get_transform()->set_parent(parent->get_transform());
    object->get_transform()->set_position(Vector3(2.0f, 5.0f, 0.0f));
    // The copy takes this uneven scale from its placement, unlike the copies of the event
    // placements, which end up at scale 1.
    object->get_transform()->set_localScale(Vector3(2.0f, 1.0f, 1.0f));
    object->AddComponent<PrefabPlacement>()->m_prefabToInstantiate = prefab;
    GameObject* empty = Object("EmptyPlacement");
    empty->SetActive(false);
    empty->AddComponent<PrefabPlacement>();
    object->SetActive(true);
    empty->SetActive(true);
    // Both placements remove themselves, and the frame lets that take effect. The room's one
    // remaining child is then the copy.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(object));
    EXPECT_FALSE(Framework::IsAlive(empty));
    ASSERT_EQ(parent->get_transform()->get_childCount(), 1);
    RevazErevav::Transform* lamp = parent->get_transform()->GetChild(0);
    EXPECT_EQ(lamp->get_position(), Vector3(2.0f, 5.0f, 0.0f));
    EXPECT_EQ(lamp->get_localScale(), Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_NE(console.Text().find(" PrefabPlacement on EmptyPlacement has a null prefab to instantiate. Self destructing."),
              std::string::npos);
}

TEST_F(DoodadPlacementTest, TheIdIsTheNameAndThePositionWithOneDecimal)
{
    ProbeDoodad* chest = MakePrefab(false);
    chest->get_gameObject()->set_name(Framework::Text("Chest"));
    // The values show rounding and not cutting off: 3.04 becomes 3.0 and 7.96 becomes 8.0.
    chest->get_transform()->set_position(Vector3(3.04f, 7.96f, 0.0f));
    EXPECT_EQ(Framework::Utf8(chest->get_id()), "Chest(3.0, 8.0)");
    // The id follows the doodad after it moves, so it is built on each call and not kept. Whole
    // numbers keep their decimal, as -3.0 shows.
    chest->get_transform()->set_position(Vector3(12.5f, -3.0f, 0.0f));
    EXPECT_EQ(Framework::Utf8(chest->get_id()), "Chest(12.5, -3.0)");
}

TEST_F(DoodadPlacementTest, ThePrefabLoaderInstantiatesAtOnceAndTellsItsHandlers)
{
    g_Loads.clear();
    GameObject* icon = Object("Icon");
    auto* loader = ScriptNew<PrefabLoader>(icon->get_transform());
    // Releasing before anything was loaded must be harmless.
    loader->ReleaseLoadedObject();
    loader->add_LoadSucceeded(CvCallback::Make(&NoteSucceeded));
    loader->add_LoadFailed(CvCallback::Make(&NoteFailed));
    // The success handlers are told before the callback passed to this call, which is why
    // "succeeded" stands before "result true".
    loader->LoadObject(CvCallback::Make(&NoteResult));
    RevazErevav::Transform* first = loader->loadedObject;
    // No callback this time, so the second load adds just one entry, "succeeded", and the list
    // ends with three.
    loader->LoadObject();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(loader->loadedObject, first) << "a second load leaves two copies";
    EXPECT_TRUE(Framework::IsAlive(first));
    EXPECT_EQ(g_Loads, (std::vector<std::string>{"succeeded", "result true", "succeeded"}));
    // The loader releases the copy it loaded last. The first was replaced by the second load and
    // stays alive, so whoever loads twice has to deal with the earlier copy.
    loader->ReleaseLoadedObject();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(loader->loadedObject)) << "released";
    EXPECT_TRUE(Framework::IsAlive(first));

    g_Loads.clear();
    // A loader made without a prefab reports its error on loading. The failure handlers come
    // before the call's own callback, in the same order as on success.
    auto* empty = ScriptNew<PrefabLoader>(nullptr);
    empty->add_LoadFailed(CvCallback::Make(&NoteFailed));
    empty->LoadObject(CvCallback::Make(&NoteResult));
    EXPECT_TRUE(empty->get_isError());
    EXPECT_EQ(g_Loads, (std::vector<std::string>{"failed", "result false"}));

    // A prefab destroyed since the loader was made fails the same way.
    g_Loads.clear();
    GameObject* gone = Object("Gone");
    // The prefab is alive when the loader is made and gone when it loads, so the check has to be
    // made at load time.
    auto* stale = ScriptNew<PrefabLoader>(gone->get_transform());
    RevazErevav::Object::DestroyImmediate(gone);
    stale->add_LoadFailed(CvCallback::Make(&NoteFailed));
    stale->LoadObject(CvCallback::Make(&NoteResult));
    EXPECT_TRUE(stale->get_isError());
    EXPECT_EQ(stale->loadedObject, nullptr);
    EXPECT_EQ(g_Loads, (std::vector<std::string>{"failed", "result false"}));
    g_Loads.clear();
}
}

SCRIPT_MEMBERS(doodad_placement_tests::ProbeParameter)
{
    SCRIPT_FIELD(m_value);
}

SCRIPT_MEMBERS(doodad_placement_tests::DerivedProbeParameter)
{
}

SCRIPT_MEMBERS(doodad_placement_tests::ProbeDoodad)
{
    // Registered so that instances copied from a prefab keep its pooling choice. Without it a copy
    // would fall back to unpooled.
    SCRIPT_FIELD(m_pooled);
}

SCRIPT_MEMBERS(doodad_placement_tests::AppearProbe)
{
}

SCRIPT_MEMBERS(doodad_placement_tests::PlacementDataHolder)
{
    // The registration puts the record into the component's layout, which the loading test writes
    // its file from, and lets the stored values be read back into it.
    SCRIPT_FIELD(bombee);
}
