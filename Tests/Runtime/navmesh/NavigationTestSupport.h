// The navigation tests' fixture: a fresh time manager stepping exact frames, the project's layer
// table reset, the scene's navigation settings naming a mesh asset built from a description by
// the navigation mesh builder, game objects with navigation components, frames run through the
// player loop, and everything a test made destroyed at its end (the navigation manager then
// holds no component and no crowd again).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/navmesh/NavMesh.h"
#include "Runtime/navmesh/NavMeshLayers.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/navmesh/NavMeshSettings.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

namespace NavigationTests
{
// A flat floor at y 0 of tilesX x tilesZ tiles of unit squares from the origin, tileSize squares
// a side; a '#' in rows (one string per row of the whole floor, from the lowest z) leaves a square
// out.
NavMeshDescription MakeFloor(int tilesX, int tilesZ, int tileSize, std::vector<std::string> rows = {},
                             float walkableRadius = 0.5f);
std::vector<uint8_t> BuildSet(const NavMeshDescription& description);

class NavigationTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A NavMesh asset holding the description's set (not awoken).
    NavMesh& MakeNavMeshAsset(const NavMeshDescription& description);
    // The scene's settings naming the asset (none for null), awoken as a scene load wakes them.
    NavMeshSettings& LoadScene(NavMesh* asset);
    NavMeshSettings& LoadScene(const NavMeshDescription& description) { return LoadScene(&MakeNavMeshAsset(description)); }

    GameObject& MakeObject(const char* name, const Vector3f& position, bool active = true);
    Transform& TransformOf(GameObject& gameObject);
    template <class T>
    T& Add(GameObject& gameObject)
    {
        return *static_cast<T*>(AddEngineComponent(gameObject, T::kClassID));
    }
    Component* AddEngineComponent(GameObject& gameObject, ClassID classID);

    // Frames of the given length (0 stands time still) through the player loop.
    void RunFrames(int count, float seconds = 1.0f / 30.0f);
    int CountInConsole(const std::string& text) const;

    NavMeshManager& Manager() { return *GetNavMeshManager(); }
    dtCrowd& Crowd() { return *Manager().GetCrowd(); }

    ConsoleCapture m_Console;
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<NavMeshLayers> m_Layers{kNavMeshLayersSlot};

private:
    Object* m_PreviousSettings = nullptr;
    std::vector<InstanceID> m_Made;
};
}
