/*
 * Checks how primitive game objects are put together: name, component order, mesh, material and
 * collider size. CreatePrimitive reaches meshes, materials and physics through installable
 * functions and an interface, so the first fixture swaps in recorders that write to globals, and
 * puts the previous ones back afterwards. The second fixture leaves the installed functions alone
 * and checks their effect on a real renderer. Created objects go through Track.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/materials/Material.h"

using namespace GameObjectTestClasses;
using Darev::Material;

namespace
{
// What the installed module functions were asked to do.
struct Requests
{
    // Names asked for, in call order. The two maps below are keyed by the instance id of the
    // component that was given the mesh or material.
    std::vector<std::string> meshLookups;
    std::map<InstanceID, Object*> sharedMeshes;
    std::map<InstanceID, std::pair<Object*, int>> materials;
};
// Global because the recording lambdas capture nothing. It outlives a single test, so SetUp resets
// it.
Requests gRequests;
// The one mesh the fake lookup can find, and below it the material it offers as default. SetUp
// creates both for each test and TearDown destroys them.
Object* gBuiltinCube = nullptr;
Object* gDefaultMaterial = nullptr;

// The physics module as primitives see it: only the capsule height is asked for.
class PrimitiveTestPhysics final : public IPhysics
{
public:
    void SetRigidbodyState(Component&, const RigidbodyState&) override {}
    void GetRigidbodyState(Component&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Component&) override { return Vector3f(); }
    Vector3f GetGravity() override { return Vector3f(); }
    void SetCapsuleColliderHeight(Component& capsule, float height) override
    {
        // Passes the height on to the real collider, so a test can read it back with GetHeight.
        // The leading :: names the class at global scope.
        static_cast<::CapsuleCollider&>(capsule).SetHeight(height);
    }
    ScriptObject* ConvertContactToScriptCollision(ContactEvent&) override { return nullptr; }
    int GetColliderMaterial(Component&) override { return 0; }
};
PrimitiveTestPhysics gPrimitiveTestPhysics;

class Primitives : public GameObjectTest
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the objects and hooks made here live
        // within the base fixture's lifetime.
        GameObjectTest::SetUp();
        gRequests = Requests();
        gBuiltinCube = CreateObjectOfType<Mesh>();
        gDefaultMaterial = CreateObjectOfType<Material>();
        // Must be read before SetPrimitiveFunctions below replaces the functions, or TearDown
        // would have only the recorders to put back. The physics pointer is saved the same way.
        m_SavedFunctions = GetPrimitiveFunctions();
        PrimitiveFunctions functions;
        functions.getBuiltinMesh = [](const char* name) -> Object* {
            gRequests.meshLookups.push_back(name);
            // Only the cube's mesh resolves. Other names give null, which lets the other primitive
            // types exercise the missing-resource path.
            return std::string(name) == "Cube.fbx" ? gBuiltinCube : nullptr;
        };
        functions.setSharedMesh = [](Component& filter, Object* mesh) {
            gRequests.sharedMeshes[filter.GetInstanceID()] = mesh;
        };
        functions.getDefaultDiffuseMaterial = [] { return gDefaultMaterial; };
        functions.setMaterial = [](Component& renderer, Object* material, int index) {
            gRequests.materials[renderer.GetInstanceID()] = {material, index};
        };
        SetPrimitiveFunctions(functions);
        m_SavedPhysics = GetIPhysics();
        SetIPhysics(&gPrimitiveTestPhysics);
    }
    void TearDown() override
    {
        // The hooks are restored before the mesh and material are destroyed, so no installed
        // function can still hand out a destroyed object.
        SetPrimitiveFunctions(m_SavedFunctions);
        SetIPhysics(m_SavedPhysics);
        DestroySingleObject(gBuiltinCube);
        DestroySingleObject(gDefaultMaterial);
        GameObjectTest::TearDown();
    }

    IPhysics* m_SavedPhysics = nullptr;
    PrimitiveFunctions m_SavedFunctions;

    // Lists class names in component index order, so comparing the result checks the order as well
    // as the set.
    std::vector<std::string> ComponentClasses(GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            names.push_back(gameObject.GetComponentAtIndex(i)->GetClassName());
        return names;
    }
};
}

TEST_F(Primitives, CubeHasItsComponentsInOrderWithMeshAndMaterial)
{
    GameObject& cube = Track(CreatePrimitive(kPrimitiveCube));
    EXPECT_STREQ(cube.GetName(), "Cube");
    EXPECT_TRUE(cube.IsActive());
    EXPECT_EQ(ComponentClasses(cube),
              (std::vector<std::string>{"Transform", "MeshFilter", "BoxCollider", "MeshRenderer"}));
    Component* filter = cube.QueryComponentExactClassID(MeshFilter::kClassID);
    // If no mesh had been set, operator[] would add a null entry, which differs from gBuiltinCube,
    // so a missing call still fails the check. The material check below works the same way.
    EXPECT_EQ(gRequests.sharedMeshes[filter->GetInstanceID()], gBuiltinCube);
    Component* renderer = cube.QueryComponentExactClassID(MeshRenderer::kClassID);
    EXPECT_EQ(gRequests.materials[renderer->GetInstanceID()], std::make_pair(gDefaultMaterial, 0));
}

TEST_F(Primitives, EachTypeGetsItsNameColliderAndMesh)
{
    // The cube is left out because its own test covers it; it is also the one type whose mesh the
    // fake lookup finds.
    const struct
    {
        PrimitiveType type;
        const char* name;
        const char* collider;
        const char* mesh;
    } cases[] = {
        {kPrimitiveSphere, "Sphere", "SphereCollider", "New-Sphere.fbx"},
        {kPrimitiveCapsule, "Capsule", "CapsuleCollider", "New-Capsule.fbx"},
        {kPrimitiveCylinder, "Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
        {kPrimitivePlane, "Plane", "MeshCollider", "New-Plane.fbx"},
        {kPrimitiveQuad, "Quad", "MeshCollider", "Quad.fbx"},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case so that meshLookups holds just this primitive's single request.
        gRequests = Requests();
        GameObject& primitive = Track(CreatePrimitive(c.type));
        EXPECT_STREQ(primitive.GetName(), c.name);
        // Index 2 is the collider, after Transform and MeshFilter.
        EXPECT_EQ(ComponentClasses(primitive)[2], c.collider) << c.name;
        EXPECT_EQ(gRequests.meshLookups, std::vector<std::string>{c.mesh});
        // A missing built-in resource sets no mesh.
        Component* filter = primitive.QueryComponentExactClassID(MeshFilter::kClassID);
        // at() throws when the key is absent, so this proves that the mesh setter was called, and
        // called with null.
        EXPECT_EQ(gRequests.sharedMeshes.at(filter->GetInstanceID()), nullptr);
        Component* collider = primitive.GetComponentAtIndex(2);
        // Capsule and cylinder both carry a CapsuleCollider. The height of 2 arrives through
        // SetCapsuleColliderHeight in the fake physics module.
        if (c.type == kPrimitiveCapsule || c.type == kPrimitiveCylinder)
        {
            auto* capsule = dynamic_cast<::CapsuleCollider*>(collider);
            ASSERT_NE(capsule, nullptr) << c.name;
            EXPECT_EQ(capsule->GetHeight(), 2.0f) << c.name;
        }
    }
}

TEST_F(Primitives, TypesOutsideTheRangeCreateNothing)
{
    // Counting game objects before and after catches one that was created and left behind even
    // though null was returned.
    std::vector<Object*> before;
    FindObjectPointersOfClassID(GameObject::kClassID, &before, false);
    for (int type : {6, -1})
        EXPECT_EQ(CreatePrimitive(type), nullptr) << type;
    std::vector<Object*> after;
    FindObjectPointersOfClassID(GameObject::kClassID, &after, false);
    EXPECT_EQ(before.size(), after.size());
}

// The functions the renderer and material classes install: a primitive's renderer gets the
// default diffuse material in its first slot.
class InstalledPrimitiveFunctions : public GameObjectTest
{
protected:
    void TearDown() override
    {
        // The base teardown runs first here, so the shared material is destroyed only after the
        // fixture's own cleanup is done.
        GameObjectTest::TearDown();
        // Made on demand and kept by id: the next user makes it again.
        DestroySingleObject(Material::GetDefaultDiffuseMaterial());
    }
};

TEST_F(InstalledPrimitiveFunctions, APrimitivesRendererDrawsWithTheDefaultDiffuseMaterial)
{
    // Asserted, not just expected: the test depends on both functions, and calling an empty one
    // further down would end the run.
    ASSERT_NE(GetPrimitiveFunctions().getDefaultDiffuseMaterial, nullptr);
    ASSERT_NE(GetPrimitiveFunctions().setMaterial, nullptr);
    GameObject& sphere = Track(CreatePrimitive(kPrimitiveSphere));
    auto* renderer = static_cast<Renderer*>(sphere.QueryComponentExactClassID(MeshRenderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    Material* material = Material::GetDefaultDiffuseMaterial();
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    // The renderer stores materials as instance ids, so the comparison is by id; an empty slot
    // reads as 0.
    EXPECT_EQ(renderer->GetMaterial(0), material->GetInstanceID());
    EXPECT_EQ(material->GetHideFlags(), 13u);

    // The slot list grows to the slot asked for.
    GetPrimitiveFunctions().setMaterial(*renderer, nullptr, 2);
    // Setting slot 2 on a list of one grows it to three. The null material is stored as id 0, and
    // slot 0 keeps its material.
    ASSERT_EQ(renderer->GetMaterialCount(), 3);
    EXPECT_EQ(renderer->GetMaterial(2), 0);
    EXPECT_EQ(renderer->GetMaterial(0), material->GetInstanceID());
}
