// A mesh stored in a serialized file, loaded through the persistent manager and drawn.
#include <gtest/gtest.h>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

using SerializedTools::Json;

namespace
{
TEST(MeshFiles, AStoredMeshLoadsAwakeAndDraws)
{
    ScopedRecordingGfxDevice device;
    TemporaryFolder folder;
    const std::string path = folder / "meshes.assets";
    {
        // The source mesh lives only in this block and is destroyed before the load, so the mesh
        // checked below has to come from the file.
        Mesh* quad = MeshTestSupport::NewQuadMesh();
        quad->SetName("Quad");
        DynamicArray<uint8_t> bytes;
        WriteObjectToMemory(*quad, bytes, kTransferReadWriteFromSerializedFile);
        DestroySingleObject(quad);
        // The object's bytes go into the description as hex, under local ID 1, the ID used with
        // the path for the lookup below.
        Json description = {{"objects", Json::array({Json{{"localID", 1},
                                                          {"classID", Mesh::kClassID},
                                                          {"data", SerializedTools::BytesToHex(bytes.data(), bytes.size())}}})}};
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    }
    PersistentManager& manager = GetPersistentManager();
    // Dereferencing the instance ID makes the manager load the object. The test calls no
    // AwakeFromLoad itself, so a mesh ID other than 0 shows that loading did.
    Object* loaded = DereferencePPtr(manager.InstanceIDForPathAndLocalID(path, 1));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsDerivedFromClass(Mesh::kClassID));
    Mesh& mesh = static_cast<Mesh&>(*loaded);
    EXPECT_STREQ(mesh.GetName(), "Quad");
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_NE(mesh.GetMeshID(), 0u) << "awakened";
    VBO* buffer = mesh.GetSharedVBO(kVertexPositionMask | kVertexColorMask);
    ASSERT_NE(buffer, nullptr);
    // The quad's two triangles give six indices.
    EXPECT_EQ(static_cast<RecordingVBO*>(buffer)->uploadedIndexCount, 6u);
    EXPECT_EQ(static_cast<RecordingVBO*>(buffer)->vertexCount, 4u);
    // Released while the temporary folder still exists: its destructor runs when the test returns.
    PersistentTests::ReleaseTestFile(path);
}
}
