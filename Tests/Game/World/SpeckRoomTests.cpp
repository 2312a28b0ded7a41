// Rooms over tile maps made by the test: bounds from the position and the map's size, containment
// with padding, the names up the level's hierarchy, where the tile map is looked for, the zone's
// joined room records, the tile-map helpers, the map's render data switched with its room, and the
// room's link to its water kept in a copy.
#include <algorithm>
#include <fstream>
#include <string>

#include "Game/World/RoomMetaDataTypes.h"
#include "Game/World/RoomWater.h"
#include "Game/World/Section.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/TileMapHelper.h"
#include "Game/World/Zone.h"
#include "Kits/Sk2d/TileMap.h"
#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/ScriptableObject.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Kits/StateKit/ReflectionMembers.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"

namespace speck_room_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Fixture for tests that build their own small level. MakeRoom gives a woken room with its
// hierarchy, AddMap gives a bare map of a chosen size, and the physics manager held as a member
// lets colliders answer raycasts. Tests that need a room which has not woken skip MakeRoom and
// build an inactive object themselves.
class SpeckRoomTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        level_frames::LevelFramesTest::SetUp();
        // The manager member was constructed with the fixture, before SetUp, so it can be woken
        // here once the base fixture is ready.
        m_Physics->AwakeFromLoad(kAwakeDefault);
    }

    static GameObject* Child(const char* name, GameObject* parent)
    {
        GameObject* child = Object(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    static sk2dTileMap* AddMap(GameObject* object, int32_t width, int32_t height)
    {
        auto* map = object->AddComponent<sk2dTileMap>();
        map->width = width;
        map->height = height;
        return map;
    }

    // zone/section/room under world and universe; the room's map under `holder` ("Tilemap" when
    // null), the room woken last.
    SpeckRoom* MakeRoom(const char* zone, const char* section, const char* room, Vector3 at, int32_t width,
                        int32_t height, const char* holder = "Tilemap")
    {
        // The names matter as much as the nesting: a room reads its zone, section and universe
        // names from these ancestors, so a changed depth or order changes what ToString and
        // get_universeName give.
        GameObject* universe = Object("Universe");
        GameObject* world = Child("World", universe);
        GameObject* zoneObject = Child(zone, world);
        zoneObject->AddComponent<Zone>();
        GameObject* sectionObject = Child(section, zoneObject);
        sectionObject->AddComponent<Section>();
        GameObject* roomObject = Child(room, sectionObject);
        // Inactive while it is assembled, so that adding SpeckRoom does not wake it yet. The
        // position, the map and its size must all be in place first, because the room takes its
        // bounds from them once, when it wakes.
        roomObject->SetActive(false);
        roomObject->get_transform()->set_position(at);
        AddMap(Child(holder, roomObject), width, height);
        roomObject->AddComponent<DoodadPlacementManager>();
        auto* speckRoom = roomObject->AddComponent<SpeckRoom>();
        // Waking happens inside this call, so the caller gets a room whose bounds are already
        // computed.
        roomObject->SetActive(true);
        return speckRoom;
    }

    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
};

TEST_F(SpeckRoomTest, TheBoundsRunFromTheFirstTilesCornerOverTheMapsSize)
{
    // Tiles are centred on whole coordinates, so the box starts half a tile before the position:
    // 10 - 0.5 = 9.5 and 5 - 0.5 = 4.5. Adding the 20 x 12 map gives the far corner, 29.5 and
    // 16.5.
    SpeckRoom* room = MakeRoom("Caves", "S1", "R3", Vector3(10.0f, 5.0f, 0.0f), 20, 12);
    EXPECT_EQ(room->get_bounds().get_min(), Vector3(9.5f, 4.5f, 0.0f));
    EXPECT_EQ(room->get_bounds().get_max(), Vector3(29.5f, 16.5f, 0.0f));
    // Edges count as inside, with padding or without. Padding 0.5 moves the right edge from 29.5
    // to 30, so x = 30 is just in; padding 2 moves the lower edge from 4.5 to 2.5, so y = 2.5 is
    // just in. At y = 4.4 with no padding the point is 0.1 too low.
    const struct
    {
        Vector2 point;
        float padding;
        bool inside;
    } cases[] = {
        {Vector2(29.5f, 16.5f), 0.0f, true},
        {Vector2(9.5f, 4.5f), 0.0f, true},
        {Vector2(30.0f, 10.0f), 0.5f, true},
        {Vector2(30.0f, 10.0f), 0.0f, false},
        {Vector2(20.0f, 4.4f), 0.0f, false},
        {Vector2(20.0f, 2.5f), 2.0f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(room->Contains(c.point, c.padding), c.inside) << c.point.x << ", " << c.point.y << " pad " << c.padding;

    EXPECT_EQ(Framework::Utf8(room->ToString()), "Caves/S1/R3");
    EXPECT_EQ(Framework::Utf8(room->get_universeName()), "Universe");
    // Moving the room after it woke must leave the box where it was; a box computed on demand
    // would now start at -0.5.
    room->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(room->get_bounds().get_min(), Vector3(9.5f, 4.5f, 0.0f)) << "fixed at Awake";
    // The test never assigns this member, so the room itself has to have provided it.
    EXPECT_NE(room->keyActionKeys, nullptr);
}

TEST_F(SpeckRoomTest, TheTileMapIsLookedForUnderTilemapScaleAndTheFirstOfTwoIsUsed)
{
    SpeckRoom* scaled = MakeRoom("Meadow", "S1", "R1", Vector3(0.0f, 0.0f, 0.0f), 8, 6, "TilemapScale");
    ASSERT_NE(scaled->get_tilemap(), nullptr);
    EXPECT_EQ(Framework::Utf8(scaled->get_tilemap()->get_gameObject()->get_name()), "TilemapScale");

    // This room stays inactive and never wakes, so get_tilemap has to do the search itself when it
    // is called.
    GameObject* roomObject = Object("Twice");
    roomObject->SetActive(false);
    sk2dTileMap* first = AddMap(Child("A", roomObject), 4, 4);
    AddMap(Child("B", roomObject), 6, 6);
    auto* room = roomObject->AddComponent<SpeckRoom>();
    // The capture must exist before get_tilemap runs, since the message about a second map is
    // logged during that call.
    ConsoleCapture console;
    EXPECT_EQ(room->get_tilemap(), first);
    // The message is expected in debug builds alone; the choice of the first child's map holds in
    // either kind of build.
    if (RevazErevav::Debug::get_isDebugBuild())
    {
        EXPECT_NE(console.Text().find("] Each room should only have one tilemap associated with it."), std::string::npos);
    }
    // With no ancestors to read, the zone name comes back empty instead of raising an exception.
    EXPECT_EQ(Framework::Utf8(room->get_zoneName()), "") << "no parents";
}

TEST_F(SpeckRoomTest, TheZoneJoinsItsSectionsRoomRecordsOnce)
{
    GameObject* zoneObject = Object("Zone");
    auto* zone = zoneObject->AddComponent<Zone>();
    for (const char* name : {"S1", "S2"})
    {
        auto* section = Child(name, zoneObject)->AddComponent<Section>();
        // The lists are filled by hand, so no section has to load anything. Two sections with two
        // records each make four, in child order: S1/R0, S1/R1, S2/R0, S2/R1, which is why index 2
        // is S2/R0.
        section->m_roomData = ScriptNew<System::Collections::Generic::List<RoomMetaData*>>();
        for (int i = 0; i < 2; ++i)
        {
            auto* record = ScriptNew<RoomMetaData>();
            record->roomPath = Framework::Text(std::string(name) + "/R" + std::to_string(i));
            section->m_roomData->Add(record);
        }
    }
    System::Collections::Generic::List<RoomMetaData*>* records = zone->get_roomData();
    ASSERT_EQ(records->Count(), 4);
    EXPECT_EQ(Framework::Utf8((*records)[2]->roomPath), "S2/R0");
    // Compares the list pointers, not the contents: the second call must hand back the very list
    // the first one built.
    EXPECT_EQ(zone->get_roomData(), records) << "kept";
}

TEST_F(SpeckRoomTest, AZoneSkipsSectionsThatDoNotLoadAndEntriesOfNone)
{
    auto* zone = Object("Zone")->AddComponent<Zone>();
    zone->m_sectionData = ScriptNew<System::Collections::Generic::List<SectionMetaData*>>();
    // An entry of none is placed ahead of the missing one, so the second message also proves that
    // loading went on past it.
    zone->m_sectionData->Add(nullptr);
    auto* missing = ScriptNew<SectionMetaData>();
    missing->sectionPath = Framework::Text("Sections/Missing");
    zone->m_sectionData->Add(missing);
    ConsoleCapture console;
    zone->Load();
    // The line break in the searched text pins the empty path. Without it, the message for
    // Sections/Missing would match as well and the null entry would go unchecked.
    EXPECT_NE(console.Text().find("} Could not load \n"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("} Could not load Sections/Missing"), std::string::npos) << console.Text();
    // Neither entry may leave a half-made section object under the zone.
    EXPECT_EQ(zone->get_transform()->get_childCount(), 0);
}

// State machines reach a room's, a section's and a zone's members by name.
TEST_F(SpeckRoomTest, TheRoomsPropertiesAreFoundByName)
{
    // The last column is whether a state machine may write the member, not just read it. Renaming
    // a member, or adding or removing a setter, breaks a row here.
    const struct
    {
        ScriptClass* type;
        const char* path;
        bool settable;
    } members[] = {
        {ScriptClassOf<SpeckRoom>(), "tilemap", false},         {ScriptClassOf<SpeckRoom>(), "movingPlatforms", false},
        {ScriptClassOf<SpeckRoom>(), "doodadParent", false},    {ScriptClassOf<SpeckRoom>(), "keyActionKeys", true},
        {ScriptClassOf<SpeckRoom>(), "shakeCamera", true},      {ScriptClassOf<SpeckRoom>(), "bounds", true},
        {ScriptClassOf<SpeckRoom>(), "m_movableManager", true}, {ScriptClassOf<Section>(), "roomData", false},
        {ScriptClassOf<Zone>(), "childSections", false},        {ScriptClassOf<Zone>(), "roomData", false},
    };
    for (const auto& m : members)
    {
        // The lookup returns an array of members for the path, and its last element is the one the
        // path ends on, so that is the one asked about writing.
        ScriptArrayOf<StateWorks::StateKit::MemberInfo*>* found =
            StateWorks::StateKit::ReflectionUtils::GetMemberInfo(m.type, m.path);
        ASSERT_NE(found, nullptr) << m.path;
        EXPECT_EQ(StateWorks::StateKit::ReflectionUtils::CanSetMemberValue((*found)[found->GetLength() - 1]), m.settable)
            << m.path;
    }
}

TEST_F(SpeckRoomTest, TheTileMapHelpersFindTheCentreAndMakeNamedMaps)
{
    sk2dTileMap* boss = TileMapHelper::CreateNewTileMap(Framework::Text("Boss"));
    EXPECT_EQ(Framework::Utf8(boss->get_gameObject()->get_name()), "BossTilemap");
    EXPECT_EQ(boss->width, 4);
    EXPECT_EQ(boss->height, 4);
    // Without a name, the object's own hash code is appended instead, which keeps unnamed maps
    // apart.
    sk2dTileMap* unnamed = TileMapHelper::CreateNewTileMap(nullptr);
    EXPECT_EQ(Framework::Utf8(unnamed->get_gameObject()->get_name()),
              "Tilemap" + std::to_string(unnamed->get_gameObject()->GetHashCode()));

    boss->get_transform()->set_position(Vector3(10.0f, 5.0f, 0.0f));
    boss->width = 20;
    boss->height = 12;
    // Half the size from the position, less the half tile by which the first tile reaches back: 10
    // + 20 / 2 - 0.5 = 19.5 and 5 + 12 / 2 - 0.5 = 10.5.
    EXPECT_EQ(TileMapHelper::GetCenter(boss), Vector2(19.5f, 10.5f));
    EXPECT_EQ(RaisedBy([] { TileMapHelper::GetCenter(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(SpeckRoomTest, ARoomSwitchedOffTakesItsTileMapsRenderDataWithIt)
{
    SpeckRoom* room = MakeRoom("Meadow", "S1", "R1", Vector3(0.0f, 0.0f, 0.0f), 8, 6);
    // What a build leaves: a root object of its own holding a chunk that draws and collides.
    GameObject* renderData = Object("Tilemap Render Data");
    GameObject* chunk = Child("Chunk 0 0", renderData);
    chunk->AddComponent<RevazErevav::MeshRenderer>();
    chunk->AddComponent<RevazErevav::BoxCollider>();
    // Linked by hand, as no build runs here. The object is not a child of the room, so switching
    // the room off reaches it through this link and not through the hierarchy.
    room->get_tilemap()->renderData = renderData;
    RunFrame();
    // A ray straight down through the origin, where the chunk's collider stands, from y = 5 to y =
    // -5 and against every layer.
    auto collides = [] {
        return RevazErevav::Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, -1);
    };
    // Proves that the ray can hit at all; otherwise the later check that nothing collides could
    // pass for the wrong reason.
    ASSERT_TRUE(collides());

    room->get_gameObject()->SetActive(false);
    RunFrame();
    // The root is checked by its own flag because it is the object switched. The chunk keeps its
    // own flag and goes dark through its parent, hence activeInHierarchy there.
    EXPECT_FALSE(renderData->get_activeSelf());
    EXPECT_FALSE(chunk->get_activeInHierarchy()) << "nothing of it is drawn";
    EXPECT_FALSE(collides());
    room->get_gameObject()->SetActive(true);
    RunFrame();
    EXPECT_TRUE(renderData->get_activeSelf());
    EXPECT_TRUE(collides());

    // A room that goes (a copy left in template mode) takes it along through its map.
    RevazErevav::Object::DestroyImmediate(room->get_gameObject());
    // No frame is run in between, so the render data has to be gone as soon as the room is
    // destroyed.
    EXPECT_FALSE(Framework::IsAlive(renderData));
}

TEST_F(SpeckRoomTest, ACopiedRoomLinksItsOwnCopyOfItsWater)
{
    // Switched off, so nothing below wakes: only the stored fields travel into the copy.
    GameObject* roomObject = Object("R4");
    roomObject->SetActive(false);
    auto* room = roomObject->AddComponent<SpeckRoom>();
    // The water is a child of the room, so it is inside what gets copied. Instantiate redirects
    // references within the copied hierarchy to the new objects, while a reference to something
    // outside would still name the original.
    room->m_water = Child("Water", roomObject)->AddComponent<RoomWater>();

    auto* copy = static_cast<GameObject*>(
        RevazErevav::Object::Instantiate(roomObject, Vector3(0.0f, 0.0f, 0.0f), RevazErevav::Quaternion::get_identity()));
    ASSERT_NE(copy, nullptr);
    auto* copiedRoom = copy->GetComponent<SpeckRoom>();
    ASSERT_NE(copiedRoom, nullptr);
    ASSERT_EQ(copy->get_transform()->get_childCount(), 1);
    auto* copiedWater = copy->get_transform()->GetChild(0)->GetComponent<RoomWater>();
    ASSERT_NE(copiedWater, nullptr);
    // Both checks are needed: the copy has a water component of its own, and the copied room's
    // field names that one, not the original's.
    EXPECT_NE(copiedWater, room->m_water);
    EXPECT_EQ(copiedRoom->m_water, copiedWater);
}

// The rooms' tile settings as the bundle stores them, with the sprite of the first room's tiles:
// every tile, flipped or turned, is drawn and collides over the cell the map says it occupies.
TEST_F(SpeckRoomTest, TheRoomsTilesAreDrawnAndCollideOverTheCellsTheMapGivesThem)
{
    using SerializedTools::Json;
    // Parsing without exceptions turns an absent or malformed file into a discarded value, which
    // the is_object assertion then reports.
    const auto read = [](const char* file) {
        std::ifstream stream(ProjectSourceDirectory() / "Assets/Demos/Game" / file);
        return Json::parse(stream, nullptr, false);
    };
    const Json shared = read("sharedassets0.json");
    const Json level = read("level6.json");
    ASSERT_TRUE(shared.is_object() && level.is_object());
    Json settings, sprite;
    // There is no break, so if several objects carry the name, the last one is kept. If none does,
    // settings stays null and the assertion below stops the test.
    for (const Json& object : shared["objects"])
        if (object.value("fields", Json::object()).value("m_Name", "") == "RoomData")
            settings = object["fields"];
    for (const Json& object : level["objects"])
        if (object.contains("fields") && object["fields"].contains("spriteDefinitions"))
            sprite = object["fields"]["spriteDefinitions"][0];
    ASSERT_TRUE(settings.is_object() && sprite.is_object());
    const auto vector = [](const Json& v) { return Vector3(v["x"].get<float>(), v["y"].get<float>(), v.value("z", 0.0f)); };

    GameObject* holder = Object("Tilemap");
    auto* map = holder->AddComponent<sk2dTileMap>();
    auto* data = RevazErevav::ScriptableObject::CreateInstance<sk2dTileMapData>();
    data->tileSize = vector(settings["tileSize"]);
    data->tileOrigin = vector(settings["tileOrigin"]);
    map->data = data;
    map->width = 4;
    map->height = 4;
    // The drawn quad, and the collider's box (centre and half size), each as corners.
    std::vector<Vector3> drawn, collider;
    for (const Json& position : sprite["positions"])
        drawn.push_back(vector(position));
    const Vector3 centre = vector(sprite["colliderVertices"][0]);
    const Vector3 half = vector(sprite["colliderVertices"][1]);
    // Two opposite corners are enough for a box: flips and quarter turns keep its sides along the
    // axes, and the box helper sorts out which corner ended up lowest.
    collider = {centre - half, centre + half};
    // Bounding box of the corners after the tile's flags and its offset. Depth is flattened to 0,
    // so only x and y are measured.
    const auto box = [&](const std::vector<Vector3>& corners, bool flipH, bool flipV, bool rot90, Vector3 at) {
        Vector3 low(1e9f, 1e9f, 0.0f), high(-1e9f, -1e9f, 0.0f);
        for (const Vector3& corner : corners)
        {
            // The flags act on the corner in the tile's own space and the offset is added
            // afterwards. The other way round, a flip or turn would throw the tile out of its
            // cell.
            const Vector3 q = BuilderUtil::ApplySpriteVertexTileFlags(map, nullptr, corner, flipH, flipV, rot90) + at;
            low = Vector3(std::min(low.x, q.x), std::min(low.y, q.y), 0.0f);
            high = Vector3(std::max(high.x, q.x), std::max(high.y, q.y), 0.0f);
        }
        return std::pair<Vector3, Vector3>(low, high);
    };
    // Each number from 0 to 7 is one combination of the three flags: 5, for example, is 1 + 4,
    // flipped horizontally and turned.
    for (int flags = 0; flags < 8; ++flags)
    {
        const bool flipH = (flags & 1) != 0, flipV = (flags & 2) != 0, rot90 = (flags & 4) != 0;
        // The tile (2, 1): drawn where the chunk puts it, at the tile size times its cell.
        const Vector3 at(2.0f * data->tileSize.x, 1.0f * data->tileSize.y, 0.0f);
        // The holder's position is taken off so that the cell is relative to the map, like the
        // corners it is compared with.
        const Vector3 cell = map->GetTilePosition(2, 1) - holder->get_transform()->get_position();
        const auto drawnBox = box(drawn, flipH, flipV, rot90, at);
        const auto colliderBox = box(collider, flipH, flipV, rot90, at);
        EXPECT_EQ(drawnBox.first, cell) << flags;
        EXPECT_EQ(drawnBox.second, cell + data->tileSize) << flags;
        EXPECT_EQ(colliderBox.first, drawnBox.first) << flags;
        EXPECT_EQ(colliderBox.second, drawnBox.second) << flags;
        // Starting at -1, which is no valid cell, shows up a lookup that succeeds without writing
        // its results.
        int32_t x = -1, y = -1;
        // Probes slightly inside the low corner, since a point exactly on the border could round
        // into the neighbouring cell.
        ASSERT_TRUE(map->GetTileAtPosition(drawnBox.first + Vector3(0.05f, 0.05f, 0.0f), &x, &y)) << flags;
        EXPECT_EQ(x, 2) << flags;
        EXPECT_EQ(y, 1) << flags;
    }
    // The data asset belongs to no game object, so destroying the test's objects would not take it
    // along.
    RevazErevav::Object::DestroyImmediate(data);
}
}
