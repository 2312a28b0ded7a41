// The fixture of the 2D physics tests: scripting and the script component functions, a manual
// clock with fixed steps of 0.02 s, the 2D settings loaded from a file the serialized-file writer
// wrote, scenes written the same way and loaded as a level is, and frames run through the player
// loop. Every object a test loaded or made goes at its end, and the process-wide tuning, gravity
// and settings slot are put back.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

class Physics2DSettings;
class WrittenDataFile;

namespace Physics2DTests
{
using SerializedTools::Json;

// A scene object as tests describe it; every key but the name may be left out:
//   {"name": "Box", "position": [x, y, z], "angle": degrees about z, "scale": [x, y, z],
//    "parent": "Name", "layer": n, "active": false,
//    "components": [{"class": "BoxCollider2D", "fields": {"m_Size": {"x": 1, "y": 1}}}]}
// Components are engine classes; their other fields keep the class's defaults.
class Physics2DSceneTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    Physics2DSceneTest();
    ~Physics2DSceneTest() override;
    void SetUp() override;
    void TearDown() override;

    // Replaces the settings with ones read from a file: the defaults with these fields over them.
    void LoadSettings(const Json& fields = Json::object());
    Physics2DSettings& Settings();
    // Writes the objects as a scene file and reads it the way a level is loaded; several scenes
    // may be loaded one after another.
    void LoadScene(const Json& objects);
    GameObject& Find(const std::string& name);
    Transform& TransformOf(const std::string& name);
    template <class T>
    T& Get(const std::string& name)
    {
        T* component = Find(name).QueryComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    // Frames through the player loop, one fixed step each.
    void Step(int fixedSteps = 1);
    // The console lines logged since the last call.
    std::string TakeConsole();

private:
    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    Object* m_PreviousSettings = nullptr;
    Box2DTuning m_SavedTuning;
    Vector2f m_SavedGravity;
    std::unique_ptr<WrittenDataFile> m_SettingsFile;
    TemporaryFolder m_Folder;
    std::vector<std::string> m_ScenePaths;
    std::map<std::string, InstanceID> m_SceneObjects;
};
}
