// The device client over a recording device: what each slot hands the real device through
// the stream, the stream's layout, fences, presents, ownership and the worker's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"
#include "Runtime/gfxdevice/threaded/ThreadedVertexBuffers.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace gfx_device_client_tests
{
// Stands in the creation registry for the OpenGL ES 2.0 device, so a client asked for that
// renderer gets a recording device as its real one.
GfxDevice* CreateRecordingDevice()
{
    return new RecordingGfxDevice(kGfxRendererOpenGLES20);
}

// A client whose real device is a recording device; every process-wide record the creation
// touches is put back afterwards.
class GfxDeviceClientTest : public ::testing::Test
{
protected:
    // Saves the process-wide records before the recording factory replaces the registered one. The
    // order matters: a factory read after the registration would be the test's own, and TearDown
    // would put that back.
    void SetUp() override
    {
        m_PreviousCreate = GetGfxDeviceCreateFunction(kGfxRendererOpenGLES20);
        m_PreviousDevice = GetGfxDevicePointer();
        m_PreviousMode = GetGfxThreadingMode();
        m_PreviousCommand = lastCommandId.load();
        RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, CreateRecordingDevice);
    }

    // The client goes first, so that nothing it does while shutting down can overwrite the records
    // restored after it.
    void TearDown() override
    {
        DestroyClient();
        RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, m_PreviousCreate);
        SetGfxDevice(m_PreviousDevice);
        SetGfxThreadingMode(m_PreviousMode);
        lastCommandId.store(m_PreviousCommand);
    }

    // Creates a client, makes it the current device and keeps what creation printed. The capture
    // ends with this call, so a test can open its own afterwards. m_Client is overwritten, so a
    // test that wants a second client calls DestroyClient first. The cast expects a client:
    // combinations that are refused, or that return the real device, call CreateClientGfxDevice
    // directly.
    GfxDeviceClient& MakeClient(unsigned flags, uint32_t ringSize = 0)
    {
        ConsoleCapture console;
        m_Client = static_cast<GfxDeviceClient*>(CreateClientGfxDevice(kGfxRendererOpenGLES20, flags, ringSize, nullptr));
        m_CreationText = console.Text();
        SetGfxDevice(m_Client);
        return *m_Client;
    }

    // May be called again when no client is left, since deleting null does nothing; TearDown
    // relies on that after tests that destroyed theirs.
    void DestroyClient()
    {
        delete m_Client;
        m_Client = nullptr;
        SetGfxDevice(m_PreviousDevice);
    }

    // The cast holds because the factories registered by these tests make a RecordingGfxDevice or
    // a class derived from it. With a render thread the record is filled over there, so call Sync
    // before reading it.
    RecordingGfxDevice& Real() { return *static_cast<RecordingGfxDevice*>(m_Client->GetRealDevice()); }
    // Every command written so far has been performed.
    void Sync() { m_Client->WaitOnCPUFence(m_Client->InsertCPUFence()); }

    // Owned by the fixture and deleted in DestroyClient.
    GfxDeviceClient* m_Client = nullptr;
    std::string m_CreationText;

private:
    GfxDeviceCreateFunction m_PreviousCreate = nullptr;
    GfxDevice* m_PreviousDevice = nullptr;
    int m_PreviousMode = 0;
    int32_t m_PreviousCommand = 0;
};

// Reads the main stream of a client whose worker has no thread, as the worker would.
struct StreamReader
{
    // Reading moves the stream's own read position, so this works only while nobody else reads the
    // stream.
    ThreadedStreamBuffer& stream;

    // Returns the next id and releases its bytes to the writer. If the command has a record, the
    // caller must read it before calling this again, or the record's bytes would be taken for an
    // id.
    int32_t NextCommand()
    {
        const int32_t id = stream.ReadValueType<int32_t>();
        stream.ReadReleaseData();
        return id;
    }
    // Skips commands of no interest (they carry no record) up to the given id.
    void SkipTo(int32_t wanted)
    {
        // An id other than the two ownership commands fails the ASSERT, which leaves this function
        // but not the calling test.
        for (int32_t id = NextCommand(); id != wanted; id = NextCommand())
            ASSERT_TRUE(id == kGfxCmd_AcquireThreadOwnership || id == kGfxCmd_ReleaseThreadOwnership) << id;
    }
    // Distance from the start of the ring, used to check how a record is aligned inside it.
    uint32_t Offset(const void* item) const
    {
        return static_cast<uint32_t>(static_cast<const uint8_t*>(item) - static_cast<uint8_t*>(stream.GetBuffer()));
    }
};

// Sixteen different values, so that a swapped, transposed or shortened matrix shows in the
// recorded arguments.
const float kMatrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The call takes the base device, so one and the same lambda can run on a recording device
// directly and on the client.
struct SlotCall
{
    const char* name;
    std::function<void(GfxDevice&)> call;
};

// Each call is made twice, once straight on a recording device and once through the client and its
// render thread. The two records must be equal, which needs no expected text written by hand and
// covers both the values and the order of calls.
TEST_F(GfxDeviceClientTest, EverySlotReachesTheRealDeviceWithItsValues)
{
    const SlotCall calls[] = {
        {"Clear", [](GfxDevice& d) { const float c[4] = {0.1f, 0.2f, 0.3f, 0.4f}; d.Clear(7, c, 0.5f, 3); }},
        {"SetColor", [](GfxDevice& d) { const float c[4] = {1, 0.5f, 0.25f, 0.125f}; d.SetColor(c); }},
        {"SetViewport", [](GfxDevice& d) { d.SetViewport(1, 2, 30, 40); }},
        {"SetScissorRect", [](GfxDevice& d) { d.SetScissorRect(5, 6, 7, 8); }},
        {"SetFFLighting", [](GfxDevice& d) { d.SetFFLighting(true, false, 3); }},
        {"SetMaterial",
         [](GfxDevice& d) {
             // No value repeats, so two colours handed over in the wrong order would be noticed.
             const float a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8}, c[4] = {9, 10, 11, 12}, e[4] = {13, 14, 15, 16};
             d.SetMaterial(a, b, c, e, 0.75f);
         }},
        {"SetLight",
         [](GfxDevice& d) {
             // Position, colour, range, angle and type each get a value, so a field lost on the
             // way differs from the direct call.
             GfxVertexLight light;
             light.position[0] = 3;
             light.color[1] = 0.5f;
             light.range = 9;
             light.spotAngle = 30;
             light.type = kLightDirectional;
             d.SetLight(2, light);
         }},
        {"SetAmbient", [](GfxDevice& d) { const float c[4] = {0.3f, 0.2f, 0.1f, 1}; d.SetAmbient(c); }},
        {"EnableFog",
         [](GfxDevice& d) {
             // Fog is switched off again in the same slot, so both commands and their order are
             // compared.
             GfxFogParams fog;
             fog.mode = kFogExp2;
             fog.color[2] = 1;
             fog.start = 2;
             fog.end = 9;
             fog.density = 0.5f;
             d.EnableFog(fog);
             d.DisableFog();
         }},
        {"SetWorldMatrix", [](GfxDevice& d) { d.SetWorldMatrix(kMatrix); }},
        {"SetNormalizationBackface", [](GfxDevice& d) { d.SetNormalizationBackface(2, true); }},
        {"SetTexture", [](GfxDevice& d) { d.SetTexture(2, 3, 4, 77, 2, -0.5f); }},
        {"SetTextureTransform", [](GfxDevice& d) { d.SetTextureTransform(1, 2, 3, false, kMatrix); }},
        {"Immediate",
         [](GfxDevice& d) {
             // One complete primitive from begin to end: the attributes set before the vertex must
             // arrive before it too.
             d.ImmediateBegin(kPrimitiveTriangles);
             d.ImmediateColor(1, 0, 0, 1);
             d.ImmediateTexCoord(1, 0.5f, 0.25f, 0);
             d.ImmediateTexCoordAll(0.75f, 0, 1);
             d.ImmediateNormal(0, 0, 1);
             d.ImmediateVertex(1, 2, 3);
             d.ImmediateEnd();
         }},
        {"PresentFrameWithInfo",
         [](GfxDevice& d) {
             // The bytes run 1, 4, 7 up to 118, all different and without wrapping, so a cut or
             // shifted block is visible.
             GfxPresentInfo info;
             for (int i = 0; i < 40; ++i)
                 info.bytes[i] = static_cast<uint8_t>(i * 3 + 1);
             d.PresentFrameWithInfo(&info);
             d.PresentFrame();
             d.BeginFrame();
             d.EndFrame();
         }},
        {"States",
         [](GfxDevice& d) {
             // Each state object is passed on to the device that made it, so the lambda works on
             // the client and on the direct device alike.
             BlendStateDesc blend;
             blend.srcBlend = kBlendSrcAlpha;
             d.SetBlendState(d.CreateBlendState(blend), 0.5f);
             d.SetDepthState(d.CreateDepthState(DepthStateDesc()));
             d.SetStencilState(d.CreateStencilState(StencilStateDesc()), 3);
             d.SetRasterState(d.CreateRasterState(RasterStateDesc()));
         }},
    };
    // One client serves all slots; they run in order on the same stream, so a slot that left the
    // stream out of step would also break the ones after it.
    MakeClient(kGfxCreateThreaded);
    for (const SlotCall& slot : calls)
    {
        RecordingGfxDevice direct;
        // Drops whatever construction recorded, leaving just the slot's calls to compare.
        direct.calls.clear();
        slot.call(direct);
        Real().calls.clear();
        Real().arguments.clear();
        slot.call(*m_Client);
        // Without this wait the comparison would race with the render thread, which may still be
        // adding to the record.
        Sync();
        EXPECT_EQ(Real().calls, direct.calls) << slot.name;
        EXPECT_EQ(Real().arguments, direct.arguments) << slot.name;
    }
}

// Walks through the flag combinations: a threaded client gives threading mode 1, a direct one mode
// 2, and refused combinations return null with a message.
TEST_F(GfxDeviceClientTest, CreationModes)
{
    GfxDeviceClient& threaded = MakeClient(kGfxCreateThreaded);
    EXPECT_EQ(m_CreationText, "GfxDevice: creating device client; threaded=1\n");
    EXPECT_TRUE(threaded.IsThreaded());
    EXPECT_TRUE(threaded.IsSerializing());
    EXPECT_EQ(GetGfxThreadingMode(), 1);
    DestroyClient();

    GfxDeviceClient& direct = MakeClient(0);
    EXPECT_EQ(m_CreationText, "GfxDevice: creating device client; threaded=0\n");
    // Without the threaded flag calls go straight to the real device, so nothing is serialized.
    EXPECT_FALSE(direct.IsSerializing());
    EXPECT_EQ(GetGfxThreadingMode(), 2);
    DestroyClient();

    // The real device itself, without a word.
    {
        ConsoleCapture console;
        // Both flags are given on purpose: asking for the real device wins over asking for a
        // threaded client.
        GfxDevice* real = CreateClientGfxDevice(kGfxRendererOpenGLES20, kGfxCreateRealDevice | kGfxCreateThreaded, 0,
                                                nullptr);
        // A dynamic_cast, unlike the static one in Real(), can tell a recording device from a
        // client wrapped around one.
        EXPECT_NE(dynamic_cast<RecordingGfxDevice*>(real), nullptr);
        EXPECT_EQ(console.Text(), "");
        // This device was not stored in m_Client, so the fixture would not delete it.
        delete real;
    }
    // A stream in caller memory or one without a worker would need a reader outside the process.
    for (unsigned flags : {unsigned(kGfxCreateThreaded | kGfxCreateNoWorker), 0u})
    {
        ConsoleCapture console;
        uint8_t block[256] = {};
        // The first round asks for a threaded client without a worker and passes no memory; the
        // second has no flags but passes the block. Each therefore fails for its own reason.
        EXPECT_EQ(CreateClientGfxDevice(kGfxRendererOpenGLES20, flags, 0, flags == 0 ? block : nullptr), nullptr);
        EXPECT_NE(console.Text().find("not supported"), std::string::npos) << console.Text();
    }
    // A real device that cannot be made leaves no client.
    RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, nullptr);
    {
        ConsoleCapture console;
        // The factory was just replaced by null, so the client has no way to make its real device.
        // TearDown registers the earlier factory again.
        EXPECT_EQ(CreateClientGfxDevice(kGfxRendererOpenGLES20, kGfxCreateThreaded, 0, nullptr), nullptr);
    }
    // A failed creation must not leave the mode at 1, the value seen above for a working threaded
    // client.
    EXPECT_EQ(GetGfxThreadingMode(), 0);
}

// No Sync is called here: the client has to answer from its own copy of the state without waiting
// for the render thread.
TEST_F(GfxDeviceClientTest, ClientAnswersQueriesFromWhatItSent)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    // A translation by 2, 3 and 4 in the last four elements, so the view is neither the identity
    // nor equal to kMatrix.
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1};
    // Set before the view on purpose. If this world matrix survived SetViewMatrix, GetMatrix would
    // return a product and not the plain view.
    client.SetWorldMatrix(kMatrix);
    client.SetViewMatrix(view);
    // The view resets the world matrix: world-view is the view itself.
    EXPECT_EQ(std::vector<float>(client.GetMatrix(), client.GetMatrix() + 16), std::vector<float>(view, view + 16));
    client.SetViewport(1, 2, 3, 4);
    int viewport[4];
    client.GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(client.IsScissorEnabled());
    // Setting a rectangle also switches the scissor on; there is no separate enable call.
    client.SetScissorRect(0, 0, 5, 5);
    EXPECT_TRUE(client.IsScissorEnabled());
    client.DisableScissor();
    EXPECT_FALSE(client.IsScissorEnabled());
    client.SetWireframe(true);
    EXPECT_TRUE(client.GetWireframe());
    // A position-based generation mode on unit 5, then three combiner stages clear it.
    client.SetTextureTransform(5, 2, 2, true, kMatrix);
    EXPECT_TRUE(client.IsPositionRequiredForTexGenUnit(5));
    TextureCombinerDesc stages[3];
    TextureCombiners* combiners = client.CreateTextureCombiners(1, stages, nullptr, 0);
    ASSERT_NE(combiners, nullptr);
    // Takes the caller's pointer by reference and clears it, which the next line checks.
    client.DeleteTextureCombiners(combiners);
    EXPECT_EQ(combiners, nullptr);
    // The same blend description gives the same record and one command.
    BlendStateDesc blend;
    EXPECT_EQ(client.CreateBlendState(blend), client.CreateBlendState(blend));
}

// A fence passes once the commands written before it have been performed. The direct client has no
// queue, so its fences are all 0.
TEST_F(GfxDeviceClientTest, FencesWaitForEveryEarlierCall)
{
    GfxDeviceClient& direct = MakeClient(0);
    EXPECT_EQ(direct.InsertCPUFence(), 0u);
    EXPECT_EQ(direct.GetNextCPUFence(), 0u);
    // Nothing is pending on a direct client, so waiting for a number that was not handed out must
    // return at once.
    direct.WaitOnCPUFence(5);
    DestroyClient();

    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    // Enough calls that the worker is likely to be still busy when the fence is written.
    for (int i = 0; i < 200; ++i)
        client.SetViewport(i, 0, 1, 1);
    EXPECT_EQ(client.GetNextCPUFence(), 1u);
    client.WaitOnCPUFence(client.InsertCPUFence());
    // The newest entry must be the loop's last call, i = 199; a smaller number would mean the
    // fence let the caller through early.
    EXPECT_EQ(Real().arguments.back(), "SetViewport(199,0,1,1,)");
    ConsoleCapture console;
    // This fence lies three past the next one to be handed out, so no command will signal it. The
    // wait must report that and return, not block forever.
    client.WaitOnCPUFence(client.GetNextCPUFence() + 3);
    EXPECT_NE(console.Text().find("CPU fence is invalid or very old!"), std::string::npos) << console.Text();
}

// The first half runs without a render thread, so the written commands stay in the stream and the
// test can read them itself. The second half runs the same kind of calls with a real thread.
TEST_F(GfxDeviceClientTest, PresentsPairWithOneWaitAndOwnershipNests)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded | kGfxCreateNoThread);
    client.PresentFrame();
    client.PresentFrame();
    // Two nested acquires and two releases must leave a single pair in the stream: only the
    // outermost ones are sent.
    client.AcquireThreadOwnership();
    client.AcquireThreadOwnership();
    client.ReleaseThreadOwnership();
    client.ReleaseThreadOwnership();
    StreamReader reader{client.GetMainStream()};
    reader.SkipTo(kGfxCmd_PresentFrame);
    // A present's record follows its id, so it has to be read before NextCommand is called again.
    const GfxCmdPresentFrame first = reader.stream.ReadValueType<GfxCmdPresentFrame>();
    EXPECT_EQ(reader.NextCommand(), kGfxCmd_PresentFrame);
    const GfxCmdPresentFrame second = reader.stream.ReadValueType<GfxCmdPresentFrame>();
    // The first present asks the worker for a signal. The second comes while that signal has not
    // been waited for, so it must not ask for another, though its count still goes up by one.
    EXPECT_EQ(first.signalWhenPresented, 1);
    EXPECT_EQ(second.signalWhenPresented, 0);
    EXPECT_EQ(second.presentCount, first.presentCount + 1);
    EXPECT_EQ(reader.NextCommand(), kGfxCmd_AcquireThreadOwnership);
    EXPECT_EQ(reader.NextCommand(), kGfxCmd_ReleaseThreadOwnership);
    DestroyClient();

    // With a render thread the next frame waits for the first present only; a lost post or a
    // second wait would hang here.
    GfxDeviceClient& threaded = MakeClient(kGfxCreateThreaded);
    threaded.PresentFrame();
    threaded.PresentFrame();
    threaded.BeginFrame();
    threaded.EndFrame();
    threaded.PresentFrame();
    threaded.BeginFrame();
    threaded.EndFrame();
    threaded.EndFrame();
    Sync();
    // Three calls to PresentFrame were made in all, two before the first frame and one between the
    // frames; each must reach the device even when it asked for no signal.
    EXPECT_EQ(std::count(Real().calls.begin(), Real().calls.end(), "PresentFrame"), 3);
}

// The bad id is written with no record behind it, so the worker can go on with the very next item.
// The message also names the command performed before it, here 10001 from InvalidateState.
TEST_F(GfxDeviceClientTest, UnknownCommandIsReportedAndTheNextOneRuns)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    ConsoleCapture console;
    client.InvalidateState();
    client.GetMainStream().WriteValueType<int32_t>(10002);
    client.SetViewport(9, 8, 7, 6);
    Sync();
    EXPECT_NE(console.Text().find("Gfx command not handled: 10002 (Last command: 10001)"), std::string::npos)
        << console.Text();
    // Shows that the worker neither stopped nor lost its place after the unknown id.
    EXPECT_EQ(Real().arguments.back(), "SetViewport(9,8,7,6,)");
}

// The limit is 16 entries. The client checks it before writing, and the worker checks it again on
// what it reads.
TEST_F(GfxDeviceClientTest, ListsLongerThanSixteenEntriesAreRefusedOnBothSides)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    ConsoleCapture console;
    // 17 is the smallest count that must be refused.
    uint32_t sizes[17] = {};
    GfxResourceHandle handles[17] = {};
    client.ReservedOp171(17, sizes, handles);
    EXPECT_NE(console.Text().find("17 buffers asked at once; at most 16 are supported"), std::string::npos)
        << console.Text();
    // The refusal happens in the caller, so the handles keep their zeros and no command is
    // written.
    EXPECT_EQ(handles[0], 0u);
    // A longer list in the stream is consumed whole, refused, and the next command runs.
    for (int32_t id : {int32_t(kGfxCmd_ReservedOp171), int32_t(kGfxCmd_ReservedOp172)})
    {
        // Writes the command by hand to get past the client's check: the id, a count of 17 and
        // then 17 pointers. The worker must read all 17 before it skips the call, or the leftover
        // pointers would be taken for command ids.
        client.WriteCommand(static_cast<GfxCommand>(id));
        client.WriteRecord<int32_t>(17);
        for (int i = 0; i < 17; ++i)
            client.WritePointer(nullptr);
    }
    client.SetViewport(4, 3, 2, 1);
    Sync();
    EXPECT_NE(console.Text().find("Gfx command 10146: 17 entries exceed the limit of 16; the call is skipped"),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("Gfx command 10147: 17 entries exceed the limit of 16; the call is skipped"),
              std::string::npos);
    // The viewport call arrives intact, so both oversized lists were consumed to their end.
    EXPECT_EQ(Real().arguments.back(), "SetViewport(4,3,2,1,)");
}

// A program of the GLSL kind, which serves the vertex and the fragment stage at once.
class CombinedStageProgram : public GpuProgram
{
public:
    CombinedStageProgram() { m_Kind = 6; }
    // These tests look at what gets bound, not at what a program does with its values, so applying
    // does nothing.
    void ApplyGpuProgram(const ProgramParamList&, const uint8_t*) override {}
};

// The client reports active stages at once, while the missing parameter sets are created later, on
// the render thread, and stored in the caller's entry.
TEST_F(GfxDeviceClientTest, ShadersAreBoundOnTheRenderThreadWithParametersMadeThere)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    CombinedStageProgram program;
    GpuProgramStageEntry entry;
    entry.program = &program;
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
    // Only the vertex slot is filled. The fragment stage becomes active as well, because this kind
    // of program serves both.
    entries[kShaderVertex] = &entry;
    // Fog mode -1 (after InvalidateState) uses the sets of mode 0 but asks for them with -1.
    client.InvalidateState();
    EXPECT_FALSE(client.IsShaderActive(kShaderFragment));
    GraphicsHelper::SetShaders(client, entries, nullptr);
    EXPECT_TRUE(client.IsShaderActive(kShaderVertex));
    EXPECT_TRUE(client.IsShaderActive(kShaderFragment));
    EXPECT_FALSE(client.IsPositionRequiredForTexGen());
    // The render thread writes into entry.params, and entry lives on this stack frame. The wait
    // makes the fields safe to read and ensures the commands are done with the entry before it
    // goes away.
    Sync();
    EXPECT_NE(std::find(Real().calls.begin(), Real().calls.end(), "CreateShaderParameters(-1)"), Real().calls.end());
    // The parameters were asked for with mode -1 but end up in set 0.
    EXPECT_NE(entry.params[0], nullptr);
    EXPECT_EQ(Real().bound.programs[kShaderVertex], &program);
    EXPECT_EQ(Real().bound.params[kShaderVertex], entry.params[0]);
    EXPECT_EQ(Real().bound.channels, nullptr);
}

// A shader's variant is destroyed and freed on the render thread, after the commands written
// before it, which still read its program and parameter lists (the caller lets go at once).
TEST_F(GfxDeviceClientTest, ASubProgramIsFreedOnTheRenderThreadAfterTheCommandsThatUseIt)
{
    // The client must exist first, since the watched entry needs the real device whose record it
    // inspects.
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    struct WatchedEntry : GpuProgramStageEntry
    {
        // The destructor runs on another thread and the entry is gone afterwards, so results are
        // written through pointers to the test's own variables.
        RecordingGfxDevice* real = nullptr;
        bool* freedAfterBinding = nullptr;
        std::thread::id* freedOn = nullptr;
        // Runs when the entry is deleted through its base class, and notes the last call recorded
        // by then and the thread it runs on.
        ~WatchedEntry() override
        {
            *freedAfterBinding = !real->calls.empty() && real->calls.back() == "SetShadersThreadable";
            *freedOn = std::this_thread::get_id();
        }
    };
    CombinedStageProgram program;
    UsedPropertySet used;
    ProgramParamList list;
    list.AddVectorParam("_Color", 0, kShaderParamFloat, 4, -1, &used);
    bool freedAfterBinding = false;
    // Starts as the calling thread's id, so the check below also fails if the entry is not freed
    // at all.
    std::thread::id freedOn = std::this_thread::get_id();
    // On the heap, because DestroySubProgram takes it over and the render thread deletes it.
    auto* entry = new WatchedEntry();
    entry->real = &Real();
    entry->freedAfterBinding = &freedAfterBinding;
    entry->freedOn = &freedOn;
    entry->program = &program;
    // Every set is filled in beforehand, so a list is ready whichever fog mode is in force.
    std::fill(std::begin(entry->params), std::end(entry->params), &list);
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
    entries[kShaderVertex] = entry;
    client.InvalidateState();
    GraphicsHelper::SetShaders(client, entries, nullptr);
    // The entry belongs to the render thread from here on; the test must not touch it again, and
    // checks its own variables and the program instead.
    client.DestroySubProgram(entry);
    Sync();
    EXPECT_TRUE(freedAfterBinding);
    EXPECT_NE(freedOn, std::this_thread::get_id());
    EXPECT_EQ(Real().destroyedPrograms, std::vector<const GpuProgram*>{&program});
    // The values were copied for the bind command with the full size that the parameter list
    // states.
    EXPECT_EQ(Real().bound.values[kShaderVertex].size(), static_cast<size_t>(list.GetValuesSize()));
}

TEST_F(GfxDeviceClientTest, RenderTargetsOfUnequalSizesAreReportedAndSetAnyway)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    // The flag on the next line is read on the render thread, so the queue is emptied before it is
    // changed.
    Sync();
    Real().makeSurfaces = true;
    // Colour is 32x32 and depth 16x32: the widths differ while the heights agree, and that alone
    // must be reported.
    RenderSurfaceHandle color = client.CreateRenderColorSurface(0, 32, 32, 1, 2, 0, 0);
    RenderSurfaceHandle depth = client.CreateRenderDepthSurface(0, 16, 32, 1, 2, 2, 0);
    {
        ConsoleCapture console;
        // No Sync comes before the check, so the message has to be printed on the calling thread,
        // while the client still has both handles at hand.
        client.SetRenderTargets(1, &color, depth, 0, 0);
        EXPECT_NE(console.Text().find("Dimensions of color surface does not match dimensions of depth surface"),
                  std::string::npos)
            << console.Text();
    }
    Sync();
    // The mismatch is a warning only; the call still goes through.
    EXPECT_EQ(Real().calls.back(), "SetRenderTargets(1)");
    EXPECT_EQ(client.GetActiveRenderColorSurface(0), color);
    client.DestroyRenderSurface(color);
    client.DestroyRenderSurface(depth);
    // Destroying clears the caller's handle, so it cannot be used again by mistake.
    EXPECT_FALSE(color.IsValid());
    RenderSurfaceHandle none;
    // Destroying or discarding an empty handle must do nothing, which the count of live surfaces
    // confirms.
    client.DestroyRenderSurface(none);
    client.DiscardContents(none);
    Sync();
    EXPECT_EQ(Real().liveSurfaces, 0);
}

// Follows chunks of dynamic geometry from GetChunk through ReleaseChunk to DrawChunk. Of the three
// chunks taken, only the last is complete, so it alone may reach the real device.
TEST_F(GfxDeviceClientTest, ThreadedBuffersSendOnlyWhatChanges)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    Sync();
    Real().GetRecordingDynamicVBO().acceptChunks = true;
    DynamicVBO& dynamic = client.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // An ASSERT, since going on without a chunk would mean writing through null pointers further
    // down.
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(0, 6); // no vertices: nothing is sent, nothing drawn
    dynamic.DrawChunk(ChannelBindings());
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(4, 0); // taken with indices, released without: nothing either
    // Three vertices of three floats make 36 bytes, exactly the size of the positions copied in
    // below.
    ASSERT_TRUE(dynamic.GetChunk(1, 3, 3, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    const float positions[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const uint16_t order[3] = {2, 1, 0};
    memcpy(vertices, positions, sizeof(positions));
    memcpy(indices, order, sizeof(order));
    dynamic.ReleaseChunk(3, 3);
    // Drawing the same released chunk twice sends its contents once and two draws, hence one chunk
    // with a draw count of 2.
    dynamic.DrawChunk(ChannelBindings());
    dynamic.DrawChunk(ChannelBindings());
    Sync();
    const auto& chunks = Real().GetRecordingDynamicVBO().chunks;
    // Stops here if the count is wrong, as the lines below read chunks[0].
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].vertexCount, 3u);
    EXPECT_EQ(chunks[0].indices, (std::vector<uint16_t>{2, 1, 0}));
    EXPECT_EQ(memcmp(chunks[0].vertices.data(), positions, sizeof(positions)), 0);
    EXPECT_EQ(chunks[0].draws, 2);

    // A mode already in force sends nothing; a refused map is reported on the render thread.
    VBO* vbo = client.CreateVBO();
    // No vertex data has been given to the buffer yet, so it accounts for no memory.
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 0);
    ConsoleCapture console;
    // Stream 2 was not mapped and has no data. The failure appears on the render thread, so the
    // Sync has to come before the text is searched.
    vbo->UnmapVertexStream(2);
    Sync();
    EXPECT_NE(console.Text().find("Failed to map vertex stream!"), std::string::npos) << console.Text();
    client.DeleteVBO(vbo);
}

// Covers two misuses: releasing more than was taken, and asking for more than the stream can
// describe. Neither may send or draw anything, and the buffer must keep working afterwards.
TEST_F(GfxDeviceClientTest, DynamicChunksPastTheirReservationOrTooLargeAreNotSent)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    Sync();
    Real().GetRecordingDynamicVBO().acceptChunks = true;
    DynamicVBO& dynamic = client.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    ConsoleCapture console;
    // More vertices or indices than were taken: nothing is sent (the bytes past the chunk
    // were never the caller's), nothing is drawn.
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    // Five vertices against the four reserved. The indices are within bounds, so the vertex count
    // alone must trigger the refusal.
    dynamic.ReleaseChunk(5, 6);
    dynamic.DrawChunk(ChannelBindings());
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    // The reverse case: the vertices fit, and seven indices exceed the six reserved.
    dynamic.ReleaseChunk(4, 7);
    dynamic.DrawChunk(ChannelBindings());
    // A chunk whose bytes pass the 32-bit lengths of the stream is refused, not allocated.
    vertices = indices = reinterpret_cast<void*>(1);
    // Both pointers were set to a non-null value first, so the checks below show that a refusal
    // clears them. Even at one float per vertex this count needs about 16 GiB, far past a 32-bit
    // length.
    EXPECT_FALSE(dynamic.GetChunk(0x3F, 0xFFFFFFFFu, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
    // Here the indices are too many: 0x40000000 of two bytes each make 2147483648 bytes, one more
    // than a signed 32-bit length can hold.
    EXPECT_FALSE(dynamic.GetChunk(1, 3, 0x40000000u, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    // A caller that ignores the refusal and releases anyway must not send a chunk either.
    dynamic.ReleaseChunk(3, 3);
    dynamic.DrawChunk(ChannelBindings());
    Sync();
    EXPECT_TRUE(Real().GetRecordingDynamicVBO().chunks.empty());
    // Taken once after the Sync, so messages from both threads are included.
    const std::string text = console.Text();
    EXPECT_NE(text.find("Dynamic geometry chunk released with 5 vertices and 6 indices, more than it reserved"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Dynamic geometry chunk released with 4 vertices and 7 indices, more than it reserved"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Dynamic geometry chunk of 4294967295 vertices and 0 indices is too large to send"),
              std::string::npos) << text;

    // The buffer still sends a chunk within its reservation afterwards.
    ASSERT_TRUE(dynamic.GetChunk(1, 3, 3, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    dynamic.ReleaseChunk(3, 3);
    dynamic.DrawChunk(ChannelBindings());
    Sync();
    ASSERT_EQ(Real().GetRecordingDynamicVBO().chunks.size(), 1u);
    EXPECT_EQ(Real().GetRecordingDynamicVBO().chunks[0].draws, 1);
}

// Unmapping is written differently depending on whether the buffer still holds its vertex data.
// What is written must match what the reader expects, even when that data has been dropped.
TEST_F(GfxDeviceClientTest, UnmappingAStreamWhoseCopyWasDroppedKeepsTheStreamInStep)
{
    GfxDeviceClient& client = MakeClient(0);
    static const float positions[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    VertexBufferData data;
    // Three floats per vertex at offset 0, which gives the stride of 12 and 36 bytes for the three
    // vertices.
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<const uint8_t*>(positions);
    data.bufferSize = sizeof(positions);
    data.vertexCount = 3;
    VBO* vbo = client.CreateVBO();
    vbo->SetVertexStreamMode(0, kStreamModeWritePersist); // a stream the caller maps again

    // Recorded, so the list's replay reads the unmap back exactly as the render thread would.
    ConsoleCapture console;
    ASSERT_TRUE(client.BeginRecording());
    vbo->UpdateVertexData(data); // keeps a copy of the three vertices
    // From now on an upload releases the buffer's own copy, so the next UpdateVertexData leaves
    // the unmap with nothing to send.
    vbo->SetUnloadSourceAfterUpload(true);
    vbo->UpdateVertexData(data); // drops it
    vbo->UnmapVertexStream(0);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // A marker behind the unmap: if the unmap wrote more or less than is read back, these bytes
    // would be misread.
    client.SetColor(color);
    ThreadedDisplayList* list = nullptr;
    // On a direct client ending the recording plays it at once, which is why the record can be
    // checked without calling the list.
    ASSERT_TRUE(client.EndRecording(&list));
    list->Release();
    // Losing its place would make the reader run off the end or meet an id it does not know; both
    // would be printed.
    EXPECT_EQ(console.Text().find("read past the end"), std::string::npos) << console.Text();
    EXPECT_EQ(console.Text().find("not handled"), std::string::npos) << console.Text();
    // The command after the unmap is still read as a command.
    EXPECT_EQ(Real().arguments.back(), "SetColor(0.250000,0.500000,0.750000,1.000000,)");
    client.DeleteVBO(vbo);
}

// A negative size becomes a huge number once it is read as unsigned. The command must still go
// out, carrying an empty block, so that writer and reader agree on what follows.
TEST_F(GfxDeviceClientTest, ABlockOfNegativeSizeTravelsAsNoDataOnBothSides)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    const uint8_t texels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ConsoleCapture console;
    // -1 rounds up to a 0-byte item: the copy would have run 4 GiB past it. -100 asks for an
    // item larger than any ring.
    for (int dataSize : {-1, -3, -100})
        client.UploadTexture2D(1, 2, texels, dataSize, 2, 2, 4, 1, 0, 0, 0, 0, 0);
    // A valid upload of 16 bytes behind the bad ones, used to see whether the stream is still in
    // step.
    client.UploadTexture2D(2, 2, texels, sizeof(texels), 2, 2, 4, 1, 0, 0, 0, 0, 0);
    Sync();
    // All four commands arrive: the refused blocks cost the first three their data, not their
    // call.
    ASSERT_EQ(Real().textureUploads.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Real().textureUploads[i].bytes.empty()) << i;
    // The stream stayed in step: the next upload arrives whole.
    EXPECT_EQ(Real().textureUploads[3].texture, 2u);
    EXPECT_EQ(Real().textureUploads[3].bytes, std::vector<uint8_t>(texels, texels + sizeof(texels)));
    // This is the size -1 as the message prints it, read as an unsigned 32-bit number.
    EXPECT_NE(console.Text().find("GfxDevice: a data block of 4294967295 bytes cannot be sent; the command gets no data"),
              std::string::npos) << console.Text();
}

// Counts the blocking calls that answer the caller.
class AnsweringDevice : public RecordingGfxDevice
{
public:
    // Uses the same renderer as CreateRecordingDevice, so it can take that device's place in the
    // registry.
    AnsweringDevice() : RecordingGfxDevice(kGfxRendererOpenGLES20) {}
    // Writes 7 into the first byte, so a caller can tell that the answer really travelled back to
    // its own buffer.
    bool CaptureScreenshot(int, int, int, int, uint8_t* rgba32) override
    {
        ++readbacks;
        rgba32[0] = 7;
        return true;
    }
    bool ReadbackImage(ImageReference&, int, int, int, int, int, int) override
    {
        ++readbacks;
        return true;
    }
    // Only counts; a test sees from the number whether the call reached the device.
    void FinishRendering() override { ++finishes; }
    // Counts and then lets the base class make the buffer, so the client gets one it can work
    // with.
    VBO* CreateVBO() override
    {
        ++createdBuffers;
        return RecordingGfxDevice::CreateVBO();
    }
    void DeleteVBO(VBO* vbo) override
    {
        ++deletedBuffers;
        RecordingGfxDevice::DeleteVBO(vbo);
    }

    // Raised on the thread that performs the command, so with a render thread they are read after
    // a Sync or a blocking call.
    int readbacks = 0;
    int finishes = 0;
    int createdBuffers = 0;
    int deletedBuffers = 0;
};

// Replaces CreateRecordingDevice in tests that count calls; it must be registered before
// MakeClient.
GfxDevice* CreateAnsweringDevice()
{
    return new AnsweringDevice();
}

// A recording is played later, when the caller's variables may be gone, so calls that write an
// answer back cannot be part of it. They return false during a recording and spoil the list, while
// the other recorded commands are still performed once.
TEST_F(GfxDeviceClientTest, BlockingCallsWhileRecordingAreLeftOutOfTheList)
{
    // TearDown puts the factory from before the test back, so this registration needs no undoing
    // here.
    RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, CreateAnsweringDevice);
    // Both kinds of client must behave alike: the direct one plays the recording itself, the
    // threaded one through its worker.
    for (unsigned flags : {0u, static_cast<unsigned>(kGfxCreateThreaded)})
    {
        GfxDeviceClient& client = MakeClient(flags);
        AnsweringDevice& real = static_cast<AnsweringDevice&>(Real());
        ASSERT_TRUE(client.BeginRecording());
        {
            // The answer cells and the pixels live only as long as these calls.
            uint8_t pixels[4] = {};
            ImageReference image;
            EXPECT_FALSE(client.CaptureScreenshot(0, 0, 1, 1, pixels));
            EXPECT_FALSE(client.ReadbackImage(image, 0, 0, 1, 1, 0, 0));
            // The render thread never sees the recording: waiting for it would never end.
            client.FinishRendering();
        }
        const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        client.SetColor(color);
        // A non-null start value shows that the failed EndRecording clears the pointer and does
        // not just leave it alone.
        ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(1);
        EXPECT_FALSE(client.EndRecording(&list)) << flags;
        EXPECT_EQ(list, nullptr);
        // On the threaded client the commands are performed elsewhere; on the direct one this wait
        // returns at once.
        Sync();
        EXPECT_EQ(real.readbacks, 0) << flags;
        EXPECT_EQ(real.finishes, 0) << flags;
        EXPECT_EQ(Real().arguments.back(), "SetColor(0.250000,0.500000,0.750000,1.000000,)") << flags;

        // Outside a recording they wait for their answers as before.
        uint8_t pixels[4] = {};
        EXPECT_TRUE(client.CaptureScreenshot(0, 0, 1, 1, pixels)) << flags;
        EXPECT_EQ(pixels[0], 7) << flags;
        client.FinishRendering();
        // Exactly one: the call made during the recording was left out, and this one was
        // performed.
        EXPECT_EQ(real.finishes, 1) << flags;
        // The next round overwrites m_Client, so this client has to go first.
        DestroyClient();
    }
}

// Creating and deleting buffers happens once, outside the list, since replaying it would create a
// second buffer or delete one twice.
TEST_F(GfxDeviceClientTest, BuffersMadeOrDeletedWhileRecordingAreMadeAndDeletedOnce)
{
    RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, CreateAnsweringDevice);
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    AnsweringDevice& real = static_cast<AnsweringDevice&>(Real());
    // Made before the recording and deleted during it, whereas the other buffer is made during it
    // and outlives it.
    VBO* early = client.CreateVBO();
    ASSERT_TRUE(client.BeginRecording());
    VBO* made = client.CreateVBO();
    client.DeleteVBO(early);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    client.SetColor(color);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    // Replays repeat the list's commands, not the buffers' lives.
    list->Call();
    // A second replay, because a deletion kept in the list would show up as a higher count here.
    list->Call();
    list->Release();
    Sync();
    // One buffer from before the recording and one made during it; the replays add none.
    EXPECT_EQ(real.createdBuffers, 2);
    EXPECT_EQ(real.deletedBuffers, 1);
    EXPECT_EQ(Real().arguments.back(), "SetColor(0.250000,0.500000,0.750000,1.000000,)");
    // The buffer made during the recording is a normal one afterwards and is still the caller's to
    // delete.
    client.DeleteVBO(made);
    Sync();
    EXPECT_EQ(real.deletedBuffers, 2);
}

// While the caller owns the device, calls bypass the stream. A recording redirects them for a
// time, and ending it has to return to direct calls, not to the stream.
TEST_F(GfxDeviceClientTest, ARecordingEndedWhileOwningTheDeviceLeavesCallsDirect)
{
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded);
    client.AcquireThreadOwnership();
    ASSERT_TRUE(client.BeginRecording());
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    client.SetColor(color);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    // The list played on this thread, and what follows reaches the device at once: the render
    // thread gave the device up and must not draw until it is handed back.
    EXPECT_EQ(Real().arguments.back(), "SetColor(0.250000,0.500000,0.750000,1.000000,)");
    client.SetViewport(1, 2, 3, 4);
    // Checked without a Sync: the call must have run on this thread by the time it returns.
    EXPECT_EQ(Real().arguments.back(), "SetViewport(1,2,3,4,)");
    client.ReleaseThreadOwnership();
    // Ownership has been handed back, so this replay goes through the stream and needs the Sync
    // below.
    list->Call();
    Sync();
    EXPECT_EQ(Real().arguments.back(), "SetColor(0.250000,0.500000,0.750000,1.000000,)");
    list->Release();
}

// Reads the raw stream in place of the worker and checks three ways an upload can travel: in
// chunks through a ring smaller than the block, inline at exactly half the ring, and streamed at
// one byte more.
TEST_F(GfxDeviceClientTest, StreamLayoutOfBlocksAndPointers)
{
    // A ring of 65536 bytes and no render thread, so the test's own thread is the one reader.
    GfxDeviceClient& client = MakeClient(kGfxCreateThreaded | kGfxCreateNoThread, 64 * 1024);
    // 1 MiB is sixteen times the ring, so the block cannot be in it all at once.
    std::vector<uint8_t> block(1024 * 1024);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 13 + 7);

    // The reader runs beside the writer: the ring is far smaller than the block.
    bool layoutHolds = true;
    // Must be running while the uploads below are written: the writer has to wait for free space,
    // and on a single thread the first upload would not end. Findings are gathered in one flag and
    // checked after the join.
    std::thread reader([&] {
        StreamReader in{client.GetMainStream()};
        in.SkipTo(kGfxCmd_UploadTexture2D);
        // The record contains items that need 8-byte alignment, so it starts on a multiple of 8
        // even though the id before it takes 4 bytes.
        const void* record = in.stream.GetReadPointer(sizeof(GfxCmdUploadTexture2D), 8);
        layoutHolds = layoutHolds && in.Offset(record) % 8 == 0;
        // A streamed block begins with its length.
        layoutHolds = layoutHolds && in.stream.ReadValueType<uint32_t>() == block.size();
        for (size_t offset = 0; offset < block.size(); offset += kGfxStreamChunkSize)
        {
            const void* chunk = in.stream.GetReadPointer(kGfxStreamChunkSize, 4);
            layoutHolds = layoutHolds && memcmp(chunk, block.data() + offset, kGfxStreamChunkSize) == 0;
            // Each chunk is followed by the word 1234; reading it here keeps the reader lined up
            // with the next chunk.
            layoutHolds = layoutHolds && in.stream.ReadValueType<uint32_t>() == 1234;
            // Frees the chunk's space for the writer. Without it the ring would fill up and both
            // threads would wait for each other.
            in.stream.ReadReleaseData();
        }
        // Half the ring travels inline; one byte more is streamed.
        layoutHolds = layoutHolds && in.NextCommand() == kGfxCmd_UploadTexture2D;
        in.stream.GetReadPointer(sizeof(GfxCmdUploadTexture2D), 8);
        // 32768 is half of 65536. The bytes follow the record directly, with no length word and no
        // chunks.
        const void* inline32768 = in.stream.GetReadPointer(32768, 4);
        layoutHolds = layoutHolds && memcmp(inline32768, block.data(), 32768) == 0;
        in.stream.ReadReleaseData();
        layoutHolds = layoutHolds && in.NextCommand() == kGfxCmd_UploadTexture2D;
        in.stream.GetReadPointer(sizeof(GfxCmdUploadTexture2D), 8);
        // The streamed form reads its own length word first.
        std::vector<uint8_t> streamed(32769);
        in.stream.ReadStreamingData(streamed.data(), 32769, 4, kGfxStreamChunkSize);
        layoutHolds = layoutHolds && memcmp(streamed.data(), block.data(), 32769) == 0;
    });
    // Blocks whenever the ring is full, until the reader has released enough of it.
    client.UploadTexture2D(1, 2, block.data(), static_cast<int>(block.size()), 512, 512, 4, 1, 0, 0, 0, 0, 0);
    client.UploadTexture2D(1, 2, block.data(), 32768, 64, 128, 4, 1, 0, 0, 0, 0, 0);
    client.UploadTexture2D(1, 2, block.data(), 32769, 64, 128, 4, 1, 0, 0, 0, 0, 0);
    // The flag is a plain bool written by the other thread, so it may be read only after the join.
    reader.join();
    EXPECT_TRUE(layoutHolds);

}

// A recording has no reader running beside it, so it grows to hold whole blocks where the ring
// would split them. The test computes the exact size in bytes, so any change to a record's layout
// shows up here.
TEST_F(GfxDeviceClientTest, RecordingKeepsBlocksInlineAndPointersAligned)
{
    GfxDeviceClient& client = MakeClient(0);
    std::vector<uint8_t> block(1024 * 1024, 0x5A);
    BlendStateDesc blend;
    // Made before the recording starts, as is the vertex buffer, so that neither affects the sizes
    // counted below.
    BlendStateObject* state = client.CreateBlendState(blend);
    VBO* vbo = client.CreateVBO();

    ASSERT_TRUE(client.BeginRecording());
    // During a recording the current stream is the recording itself, not the main stream.
    ThreadedStreamBuffer& recording = client.GetCurrentStream();
    client.UploadTexture2D(1, 2, block.data(), static_cast<int>(block.size()), 512, 512, 4, 1, 0, 0, 0, 0, 0);
    // Id at 0, 4 padding bytes, the 48-byte record at 8, the block at 56.
    EXPECT_EQ(recording.GetDebugSize(), 56u + block.size());
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(1);
    // This recording yields no list to keep, and the pointer that was set to a non-null value is
    // cleared.
    EXPECT_FALSE(client.EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    // Played once all the same.
    EXPECT_EQ(Real().textureUploads.size(), 1u);

    ASSERT_TRUE(client.BeginRecording());
    // An odd number of 32-bit items before a pointer: 4 padding bytes; an even number: none.
    client.SetBlendState(state, 0.5f); // id 0, pointer 8, alpha 16
    EXPECT_EQ(client.GetCurrentStream().GetDebugSize(), 20u);
    // Starts at 20, so the id ends at 24, which is already a multiple of 8, and the pointer
    // follows without padding. The reference ends at 36.
    client.SetStencilState(nullptr, 1); // id 20, pointer 24, reference 32
    EXPECT_EQ(client.GetCurrentStream().GetDebugSize(), 36u);
    uintptr_t pointer = 0;
    // Copies the eight bytes out instead of reading them through a cast pointer, which makes no
    // assumption about the buffer's type.
    memcpy(&pointer, static_cast<uint8_t*>(client.GetCurrentStream().GetBuffer()) + 8, sizeof(pointer));
    EXPECT_EQ(pointer, reinterpret_cast<uintptr_t>(state));
    // A stream mode already in force sends nothing: one id and one 16-byte record at 40.
    vbo->SetVertexStreamMode(1, kStreamModeDynamic);
    // The same mode again. Only the first call may add its 20 bytes, taking the size from 36 to
    // 56.
    vbo->SetVertexStreamMode(1, kStreamModeDynamic);
    EXPECT_EQ(client.GetCurrentStream().GetDebugSize(), 36u + 4 + 16);
    // Unlike the upload above, these commands can be kept, so a list comes back and has to be
    // released.
    ASSERT_TRUE(client.EndRecording(&list));
    ASSERT_NE(list, nullptr);
    list->Release();
    client.DeleteVBO(vbo);
}
} // namespace gfx_device_client_tests
