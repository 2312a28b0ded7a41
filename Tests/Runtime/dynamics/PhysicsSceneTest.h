// The fixture of the physics scene tests: scripting and the script component functions, a
// manual clock and a fresh time manager with fixed steps of 0.02 s, the physics settings
// loaded from a data file the serialized-file writer wrote, frames run through the player
// loop, and every game object a test made destroyed at its end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitTypes.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

class WrittenDataFile;
class Rigidbody;
class BoxCollider;
class SphereCollider;

namespace PhysicsSceneTests
{
// The settings a test starts from: the defaults of the physics manager, as a file would hold them.
SerializedTools::Json DefaultPhysicsSettings();

class PhysicsSceneTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    PhysicsSceneTest();
    ~PhysicsSceneTest() override;
    void SetUp() override;
    void TearDown() override;

    // Replaces the physics manager with one loaded from these settings.
    void LoadSettings(const SerializedTools::Json& settings);
    // Frames of the given length through the player loop.
    void RunFrames(int count, double seconds = 0.05);

    // An active game object with a Transform at the position, optionally under a parent.
    GameObject& MakeObject(const char* name, const Vector3f& position, Transform* parent = nullptr);
    Transform& TransformOf(GameObject& gameObject);
    // A static box of the given size centred at the position.
    BoxCollider& MakeBox(const char* name, const Vector3f& position, const Vector3f& size);
    // A game object with a Rigidbody and a SphereCollider of the radius.
    Rigidbody& MakeBall(const char* name, const Vector3f& position, float radius = 0.5f);
    template <class T>
    T& Add(GameObject& gameObject)
    {
        return *static_cast<T*>(AddEngineComponent(gameObject, T::kClassID));
    }
    Component* AddEngineComponent(GameObject& gameObject, ClassID classID);

    PhysicsManager& Manager() { return *GetPhysicsManagerPointer(); }

private:
    // What a loaded manager changes in the process-wide kit, put back afterwards.
    void SaveKitState();
    void RestoreKitState();

    std::vector<float> m_KitParameters;
    std::vector<bool> m_GroupFlags;
    Vector3f m_SceneGravity;
    KitMaterialDesc m_DefaultMaterial;
    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    Object* m_PreviousPhysicsManager = nullptr;
    std::unique_ptr<WrittenDataFile> m_SettingsFile;
};
}
