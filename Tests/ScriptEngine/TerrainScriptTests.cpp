// The script-side Terrain over the running engine: its fields are the authority, pushed into the
// native instance made on first use and pushed again whenever a read finds the engine's copy
// different; the lightmap shift; enabling and the active terrains.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainInstance.h"
#include "Runtime/terrain/TerrainManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Terrain.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;

class TerrainScriptTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The conversion is false for a null object and for a destroyed one, so tests that never
        // made a holder or destroyed it themselves need no special handling.
        if (SE::Object::op_Implicit(m_Holder))
            SE::Object::DestroyImmediate(m_Holder, true);
    }

    // Each call overwrites m_Holder, and TearDown destroys only the last one. A test that needs a
    // second terrain makes and destroys that holder itself.
    SE::Terrain& MakeTerrain()
    {
        m_Holder = ScriptNew<SE::GameObject>(Text("Terrain"));
        return *m_Holder->AddComponent<SE::Terrain>();
    }

    // Asking through the getter creates the native instance if there is none yet. The cast is
    // unchecked.
    static TerrainInstance& EngineOf(SE::Terrain& terrain)
    {
        return *static_cast<TerrainInstance*>(terrain.get_InstanceObject());
    }

    // As a fixture member the device outlives TearDown, so the holder is destroyed while the
    // device still exists.
    ScopedRecordingGfxDevice m_Device;
    SE::GameObject* m_Holder = nullptr;
};

TEST_F(TerrainScriptTest, ATerrainGameObjectHasBothComponentsOnItsDataAndIsItsUser)
{
    ::TerrainData* data = CreateObjectOfType<::TerrainData>();
    auto* scriptData = static_cast<SE::TerrainData*>(GetScriptingWrapper(data));
    // Stored in the fixture member at once, so TearDown cleans up even if an assertion below ends
    // the test.
    m_Holder = SE::Terrain::CreateTerrainGameObject(scriptData);
    ASSERT_NE(m_Holder, nullptr);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(m_Holder->get_name()), "Terrain");
    EXPECT_NE(m_Holder->GetComponent<SE::TerrainCollider>(), nullptr);
    SE::Terrain* terrain = m_Holder->GetComponent<SE::Terrain>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->get_terrainData(), scriptData);
    EXPECT_TRUE(scriptData->HasUser(m_Holder));
    EXPECT_FALSE(scriptData->HasUser(nullptr));

    SE::Object::DestroyImmediate(m_Holder, true);
    EXPECT_FALSE(data->HasUser(nullptr));
    // The data was created on its own and does not go with the game object, so the test destroys
    // it, after the terrain that used it.
    DestroySingleObject(data);
}

TEST_F(TerrainScriptTest, TheFieldsWinAndAReadThatFindsTheEngineDifferentPushesAgain)
{
    SE::Terrain& terrain = MakeTerrain();
    // These defaults are read from a new terrain before the test asks for its engine instance.
    EXPECT_EQ(terrain.get_treeDistance(), 5000.0f);
    EXPECT_EQ(terrain.get_basemapDistance(), 1000.0f);
    EXPECT_EQ(terrain.get_lightmapIndex(), -1);
    EXPECT_EQ(terrain.get_lightmapSize(), 1024);
    EXPECT_TRUE(terrain.get_castShadows());
    TerrainInstance& engine = EngineOf(terrain);

    // The engine clamps the density: the property keeps 2, every read pushes 2 again.
    terrain.set_detailObjectDensity(2.0f);
    EXPECT_EQ(engine.GetDetailObjectDensity(), 1.0f);
    // Now the engine holds 0.5 and the field 2. The read finds them different, pushes 2, which the
    // engine clamps to 1, and returns the field's 2.
    engine.SetDetailObjectDensity(0.5f);
    EXPECT_EQ(terrain.get_detailObjectDensity(), 2.0f);
    EXPECT_EQ(engine.GetDetailObjectDensity(), 1.0f) << "pushed again on the read";

    // An engine copy changed behind the script's back is corrected on the next read.
    engine.SetTreeDistance(12.0f);
    // The order of these two checks matters: the script read does the correcting, so the engine
    // value is right only after it.
    EXPECT_EQ(terrain.get_treeDistance(), 5000.0f);
    EXPECT_EQ(engine.GetTreeDistance(), 5000.0f);

    // The splatmap and basemap names share one value; what is set through the first is read
    // through the second.
    terrain.set_splatmapDistance(70.0f);
    EXPECT_EQ(terrain.get_basemapDistance(), 70.0f);
    EXPECT_EQ(engine.GetBasemapDistance(), 70.0f);

    terrain.set_lightmapIndex(2);
    // The shift is added to the current index, 2 + 3 = 5, and reaches the engine as well.
    terrain.ShiftLightmapIndex(3);
    EXPECT_EQ(terrain.get_lightmapIndex(), 5);
    EXPECT_EQ(engine.GetLightmapIndex(), 5);
}

// Neighbours are passed as their instances, none for null; reconnecting disables a terrain
// without data and enables again one whose data no longer lists its game object.
TEST_F(TerrainScriptTest, NeighboursGoAsInstancesAndReconnectingFixesTerrainsThatLostTheirData)
{
    SE::Terrain& bare = MakeTerrain();
    // The fixture does not track this holder; the test destroys it below.
    SE::GameObject* otherHolder = ScriptNew<SE::GameObject>(Text("Other"));
    SE::Terrain& other = *otherHolder->AddComponent<SE::Terrain>();
    // The second argument is the top neighbour.
    bare.SetNeighbors(nullptr, &other, nullptr, nullptr);
    EXPECT_EQ(EngineOf(bare).GetTopNeighbor(), &EngineOf(other));
    EXPECT_EQ(EngineOf(bare).GetLeftNeighbor(), nullptr);
    EXPECT_EQ(EngineOf(bare).GetRightNeighbor(), nullptr);
    EXPECT_EQ(EngineOf(bare).GetBottomNeighbor(), nullptr);

    ::TerrainData* data = CreateObjectOfType<::TerrainData>();
    other.set_terrainData(static_cast<SE::TerrainData*>(GetScriptingWrapper(data)));
    // Removing the user on the engine side leaves the terrain still pointing at data that no
    // longer lists its game object, the state that reconnecting repairs.
    data->RemoveUser(&ScriptingObjectToObjectOrThrow<::GameObject>(otherHolder));
    ASSERT_FALSE(data->HasUser(&ScriptingObjectToObjectOrThrow<::GameObject>(otherHolder)));
    // The terrain without data counts as active until the reconnect.
    ASSERT_EQ(SE::Terrain::get_activeTerrains()->GetLength(), 2);

    SE::Terrain::ReconnectTerrainData();
    ScriptArrayOf<SE::Terrain*>* active = SE::Terrain::get_activeTerrains();
    ASSERT_EQ(active->GetLength(), 1) << "the terrain without data is disabled";
    EXPECT_EQ((*active)[0], &other);
    EXPECT_TRUE(data->HasUser(&ScriptingObjectToObjectOrThrow<::GameObject>(otherHolder))) << "enabled again";

    // The other terrain goes first, while the bare one still lives, to see its top neighbour
    // cleared.
    SE::Object::DestroyImmediate(otherHolder, true);
    EXPECT_EQ(EngineOf(bare).GetTopNeighbor(), nullptr) << "a destroyed neighbour is forgotten";
    DestroySingleObject(data);
}

TEST_F(TerrainScriptTest, EnablingMakesTheTerrainActiveAndDestroyingItLeavesNone)
{
    SE::Terrain& terrain = MakeTerrain();
    EXPECT_EQ(SE::Terrain::get_activeTerrain(), &terrain) << "added enabled";
    ASSERT_EQ(SE::Terrain::get_activeTerrains()->GetLength(), 1);
    EXPECT_EQ((*SE::Terrain::get_activeTerrains())[0], &terrain);
    // The engine's manager has to name the same terrain as the script side, compared through its
    // native instance.
    EXPECT_EQ(GetTerrainManager()->GetActiveTerrain(), &EngineOf(terrain));

    // m_Holder keeps pointing at the destroyed object, which TearDown's check recognises and
    // skips.
    SE::Object::DestroyImmediate(m_Holder, true);
    EXPECT_EQ(SE::Terrain::get_activeTerrain(), nullptr);
    EXPECT_EQ(SE::Terrain::get_activeTerrains()->GetLength(), 0);
}
}
}
