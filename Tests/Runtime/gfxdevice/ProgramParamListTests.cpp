/*
 * Follows shader programs and their parameters from source text to the bytes handed to the device.
 * Program tests check which maker a source prefix selects for each renderer. Parameter tests
 * declare names in a list, let PrepareValues look them up in the material sheet, the global sheet
 * and the device's built-in values, and read the packed records back. The global sheet is shared
 * by the whole process, so tests that write to it clear it at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace program_param_list_tests
{
// Stands in for a compiled program and keeps the text its maker was given, so a test can see
// whether the prefix was stripped.
class SourceRecordingProgram : public GpuProgram
{
public:
    explicit SourceRecordingProgram(const std::string& source) : body(source) {}
    void ApplyGpuProgram(const ProgramParamList&, const uint8_t*) override {}
    std::string body;
};

GpuProgram* MakeSourceRecordingProgram(const std::string& source, CreateGpuProgramOutput&)
{
    return new SourceRecordingProgram(source);
}

// Installs the test program class for both families for one test.
class ProgramFactoriesForTest
{
public:
    ProgramFactoriesForTest()
    {
        // Factories are registered process-wide. The destructor sets both back to null, so no
        // later test gets these programs.
        RegisterGpuProgramFactory(kGpuProgramGLSL, MakeSourceRecordingProgram);
        RegisterGpuProgramFactory(kGpuProgramMetal, MakeSourceRecordingProgram);
    }
    ~ProgramFactoriesForTest()
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        RegisterGpuProgramFactory(kGpuProgramMetal, nullptr);
    }
};

// Returns the text the program was made from, or the word null if none was made. The cast holds
// only while ProgramFactoriesForTest is alive, because then each program made is a
// SourceRecordingProgram. The text is copied before the program that owns it is destroyed.
std::string CreatedBody(const std::string& source)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = GetGfxDevice().CreateGpuProgram(source, output);
    if (program == nullptr)
        return "null";
    const std::string body = static_cast<SourceRecordingProgram*>(program)->body;
    GetGfxDevice().DestroyGpuProgram(program);
    return body;
}

// Copies the bytes because a record may start at an offset where reading through a float pointer
// would not be valid.
float ReadFloat(const uint8_t* bytes, size_t offset)
{
    float value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// Each source is tried through creation and through the support query, and the two answers must
// agree. The prefix !!GLES is also the start of !!GLES3, so the longer one has to be recognised
// first: otherwise renderer 8 would accept a GLES3 source with the body 3void main. Metal sources
// keep their prefix in the body.
TEST(GpuProgramKinds, SourcePrefixesChooseByRenderer)
{
    ProgramFactoriesForTest factories;
    struct Case
    {
        int renderer;
        const char* source;
        const char* body;
        bool supported;
    };
    const Case cases[] = {
        {8, "!!GLES3void main", "null", false},       {11, "!!GLES3void main", "void main", true},
        {8, "!!GLESvoid main", "void main", true},     {11, "!!GLESvoid main", "null", false},
        {8, "!!ARBfp1.0 x", "null", false},            {8, "3.0-!!ARBvp1.0", "null", false},
        {16, "metal_fs code", "metal_fs code", true},  {8, "metal_vs code", "null", false},
        {16, "vs_2_0 code", "null", false},            {16, "sce_gs", "null", false},
        {8, "!!GLSL", "null", false},
    };
    for (const Case& c : cases)
    {
        ScopedRecordingGfxDevice device(c.renderer);
        EXPECT_EQ(CreatedBody(c.source), c.body) << c.renderer << " " << c.source;
        EXPECT_EQ(IsGpuProgramSourceSupported(c.source), c.supported) << c.renderer << " " << c.source;
    }
}

TEST(GpuProgramKinds, UnknownSourcesReportTheirErrors)
{
    ScopedRecordingGfxDevice device(kGfxRendererOpenGLES20);
    ConsoleCapture console;
    CreateGpuProgramOutput errorOutput;
    EXPECT_EQ(CreateGpuProgramFromSource("!!error", errorOutput), nullptr);
    EXPECT_NE(console.Text().find("Shader had programs with errors, disabling subshader"), std::string::npos);
    // This marker is reported on the console alone; the error list stays unmade.
    EXPECT_EQ(errorOutput.errors, nullptr);

    CreateGpuProgramOutput emptyOutput;
    EXPECT_EQ(CreateGpuProgramFromSource("", emptyOutput), nullptr);
    ASSERT_NE(emptyOutput.errors, nullptr);
    EXPECT_EQ((*emptyOutput.errors)[0].message, "Empty program string");
    // Line -1 says that the error belongs to no source line.
    EXPECT_EQ((*emptyOutput.errors)[0].line, -1);

    CreateGpuProgramOutput unknownOutput;
    EXPECT_EQ(CreateGpuProgramFromSource("0123456789abcdef", unknownOutput), nullptr);
    ASSERT_NE(unknownOutput.errors, nullptr);
    // The message quotes only the first ten characters of the sixteen.
    EXPECT_EQ((*unknownOutput.errors)[0].message, "Unrecognized program string: 0123456789 ...");

    // Drops the earlier messages, so the search below can only match what this source logs.
    console.Clear();
    CreateGpuProgramOutput atiOutput;
    EXPECT_EQ(CreateGpuProgramFromSource("!!ATIfs1.0", atiOutput), nullptr);
    EXPECT_NE(console.Text().find("found ATIfs1.0 shader"), std::string::npos);
    // The support query turns away only kinds it knows; text with no known prefix passes, although
    // creating a program from it reports an error.
    EXPECT_TRUE(IsGpuProgramSourceSupported("anything else"));
}

// Per-object built-ins such as the object matrix take no room in the value buffer; only their GPU
// index is noted. Other names, built-in or not, become value parameters, add to the size and move
// the list from new to changed, until MakeReady.
TEST(ProgramParamList, BuiltinObjectParamsOnlyFillTheirIndices)
{
    ProgramParamList list;
    UsedPropertySet used;
    list.AddVectorParam("darev_Scale", 3, kShaderParamFloat, 4, -1, &used);
    list.AddMatrixParam("glstate_matrix_mvp", 0, kShaderParamFloat, 4, 4, -1, &used);
    EXPECT_EQ(list.GetValuesSize(), 0);
    EXPECT_TRUE(list.GetValueParams().empty());
    EXPECT_EQ(list.GetBuiltinIndices().objectVector[0].gpuIndex, 3);
    EXPECT_EQ(list.GetBuiltinIndices().objectMatrices[0].gpuIndex, 0);
    EXPECT_EQ(list.GetStatus(), ProgramParamList::kStatusNew);

    list.AddVectorParam("_Time", 1, kShaderParamFloat, 4, -1, &used);
    list.AddVectorParam("_ParamListColor", 2, kShaderParamFloat, 4, -1, &used);
    list.AddMatrixParam("_ParamListMatrix", 5, kShaderParamFloat, 4, 4, -1, &used);
    // Two vectors of 16 bytes and one matrix of 68: a 4-byte count and 16 floats.
    EXPECT_EQ(list.GetValuesSize(), 100);
    // The top two bits of a name id tell built-in names apart. _Time is still at index 0 because
    // it was added first and the list is not yet sorted.
    EXPECT_EQ(static_cast<uint32_t>(list.GetValueParams()[0].nameId) & 0xC0000000u, 0x40000000u);
    EXPECT_EQ(used.ids.size(), 2u); // built-in _Time is not a material property
    EXPECT_EQ(used.byteCount, 16 + 68);
    EXPECT_EQ(list.GetStatus(), ProgramParamList::kStatusChanged);

    list.MakeReady();
    EXPECT_EQ(list.GetStatus(), ProgramParamList::kStatusReady);
    // A value that FindParam would not give, so the -1 below must have been written by the call.
    int bufferIndex = 7;
    const ValueParameter* matrix = list.FindParam(InternPropertyName("_ParamListMatrix"), bufferIndex);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->index, 5);
    EXPECT_EQ(bufferIndex, -1);
    EXPECT_EQ(list.FindParam(InternPropertyName("_ParamListMissing"), bufferIndex), nullptr);
}

// Gives each parameter a different origin: the material sheet, the global sheet or the device. It
// then walks the buffer record by record, checking the values, their order and the patch table
// that lists what has to be filled in again later.
TEST(ProgramParamList, PrepareValuesLaysRecordsOutInOrder)
{
    ScopedRecordingGfxDevice device;
    device->GetBuiltinParamValues().SetVector(kBuiltinTime, 1, 2, 3, 4);
    ShaderLab::PropertySheet sheet;
    const int colorId = InternPropertyName("_PrepareColor");
    const int scaleId = InternPropertyName("_PrepareScale");
    const int matrixId = InternPropertyName("_PrepareMatrix");
    const int textureId = InternPropertyName("_PrepareTexture");
    const int globalId = InternPropertyName("_PrepareGlobal");
    sheet.SetVector(colorId, 0.5f, 0.25f, 0.125f, 1.0f);
    sheet.SetFloat(scaleId, 3.0f);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i);
    sheet.SetFloatArray(matrixId, 16, matrix);
    // Scale 1 and offset 0 make the texture's matrix the identity that is checked at the end.
    sheet.SetTextureID(textureId, 77, 4, 4, 0.25f, 0.25f, 1, 1);
    sheet.GetTexEnv(textureId)->SetMipBias(0.5f);
    ShaderLab::GetGlobalPropertySheet().SetFloat(globalId, 9.0f);

    ProgramParamList list;
    list.AddVectorParam("_PrepareColor", 0, kShaderParamFloat, 4, -1, nullptr);
    list.AddVectorParam("_PrepareScale", 1, kShaderParamFloat, 1, -1, nullptr);
    list.AddVectorParam("_Time", 2, kShaderParamFloat, 4, -1, nullptr);
    list.AddVectorParam("_PrepareGlobal", 3, kShaderParamFloat, 1, -1, nullptr);
    list.AddMatrixParam("_PrepareMatrix", 4, kShaderParamFloat, 4, 4, -1, nullptr);
    list.AddTextureParam(5, 0, "_PrepareTexture", kTexDim2D, nullptr);
    // Four vectors at 16 bytes, the matrix at 68 and the texture record at 88, together 220. A
    // single float still takes a full 16-byte record.
    ASSERT_EQ(list.GetValuesSize(), 4 * 16 + 68 + 88);

    std::vector<uint8_t> buffer(list.GetValuesSize());
    GfxPatchTable patches;
    bool failed = false;
    // The return value is the position after the last record, so comparing it with the buffer's
    // end shows that the declared size is the size written.
    uint8_t* end = list.PrepareValues(&sheet, buffer.data(), buffer.data(), &patches, &failed);
    EXPECT_EQ(end, buffer.data() + buffer.size());
    EXPECT_FALSE(failed);

    // Value records follow the name-sorted order of the parameters.
    size_t offset = 0;
    for (const ValueParameter& param : list.GetValueParams())
    {
        if (param.nameId == colorId)
            EXPECT_EQ(ReadFloat(buffer.data(), offset + 4), 0.25f);
        else if (param.nameId == scaleId)
        {
            EXPECT_EQ(ReadFloat(buffer.data(), offset), 3.0f);
            // The components a single float leaves over are written as zero.
            EXPECT_EQ(ReadFloat(buffer.data(), offset + 4), 0.0f);
        }
        else if (param.nameId == globalId)
            EXPECT_EQ(ReadFloat(buffer.data(), offset), 9.0f);
        else if (param.nameId == matrixId)
        {
            int32_t count;
            std::memcpy(&count, buffer.data() + offset, 4);
            EXPECT_EQ(count, 16);
            // The count comes first, so element 15 lies at 4 + 15 * 4 = 64 bytes into the record.
            EXPECT_EQ(ReadFloat(buffer.data(), offset + 4 + 15 * 4), 15.0f);
            offset += 68;
            continue;
        }
        else
            EXPECT_EQ(ReadFloat(buffer.data(), offset + 12), 4.0f); // _Time from the device
        offset += 16;
    }
    // Texture records come after all value records, so the offset the loop ends with is where this
    // one begins.
    TexEnvBinding binding;
    std::memcpy(&binding, buffer.data() + offset, sizeof(binding));
    EXPECT_EQ(binding.textureID, 77u);
    EXPECT_EQ(binding.nameId, textureId);
    EXPECT_EQ(binding.mipBias, 0.5f);
    EXPECT_EQ(binding.GetDimension(), kTexDim2D);
    EXPECT_TRUE(binding.IsIdentityMatrix());

    // Only values from the global sheet or the device need patching.
    ASSERT_EQ(patches.floatPatches.size(), 1u);
    EXPECT_EQ(patches.floatPatches[0].nameId, globalId);
    ASSERT_EQ(patches.vectorPatches.size(), 1u);
    // The patch points at the device's own storage instead of holding a copy, so a later read sees
    // the value of that moment.
    EXPECT_EQ(patches.vectorPatches[0].source, &device->GetBuiltinParamValues().GetVector(kBuiltinTime).x);
    EXPECT_TRUE(patches.arrayPatches.empty());
    EXPECT_TRUE(patches.texturePatches.empty());
    // Left in place, these values would be found by later tests that look up the same names.
    ShaderLab::GetGlobalPropertySheet().Clear();
}

// Shader text may give a matrix more rows than four: the value buffer sized from valuesSize
// must still hold every record PrepareValues writes.
TEST(ProgramParamList, ValuesSizeHoldsEveryMatrixRecord)
{
    ScopedRecordingGfxDevice device;
    ShaderLab::PropertySheet sheet;
    ProgramParamList list;
    UsedPropertySet used;
    list.AddMatrixParam("_SizeMatrix3x4", 0, kShaderParamFloat, 3, 4, -1, &used);
    list.AddMatrixParam("_SizeMatrix8x4", 1, kShaderParamFloat, 8, 4, -1, &used);
    // A 3x4 matrix still takes a whole 4x4 record of 68 bytes. The 8x4 one takes its count and 32
    // floats, 132 bytes, so the total is 200.
    EXPECT_EQ(list.GetValuesSize(), 68 + 4 + 32 * 4);
    EXPECT_EQ(used.byteCount, list.GetValuesSize());

    // The 256 spare bytes keep a record longer than declared inside the allocation, so it shows as
    // a difference in the end pointer and not as damaged memory.
    std::vector<uint8_t> buffer(list.GetValuesSize() + 256, 0xEE);
    // The sheet is empty, so values that are not found must still fill complete records. The patch
    // table and the failure flag are optional.
    const uint8_t* end = list.PrepareValues(&sheet, buffer.data(), buffer.data(), nullptr, nullptr);
    EXPECT_EQ(end - buffer.data(), list.GetValuesSize());
}

// SetShaders picks each stage's parameter list by the device's fog mode, has the device make the
// lists that are missing, packs the values and passes everything on in one call.
TEST(GraphicsHelper, SetShadersPreparesEachStageForTheFogMode)
{
    ScopedRecordingGfxDevice device(kGfxRendererOpenGLES30);
    device->fogMode = kFogExp;
    ShaderLab::PropertySheet sheet;
    const int tintId = InternPropertyName("_HelperTint");
    sheet.SetVector(tintId, 1, 2, 3, 4);

    ProgramParamList fogList;
    fogList.AddVectorParam("_HelperTint", 0, kShaderParamFloat, 4, -1, nullptr);
    ChannelBindings channels;
    GpuProgramStageEntry vertex;
    vertex.params[kFogExp] = &fogList;
    vertex.channels = &channels;
    GpuProgramStageEntry fragment; // no list yet: the device makes it
    // Indexed by shader type; stages without a program stay null and are skipped.
    GpuProgramStageEntry* entries[kShaderTypeCount] = {nullptr, &vertex, &fragment, nullptr, nullptr, nullptr};

    device->ClearCalls();
    GraphicsHelper::SetShaders(*device, entries, &sheet);
    // Only the fragment stage lacked a list, so one is made, for mode 2, and it has to exist
    // before the shaders are set.
    EXPECT_EQ(device->calls, (std::vector<std::string>{"CreateShaderParameters(2)", "SetShadersThreadable"}));
    EXPECT_EQ(device->bound.channels, &channels);
    EXPECT_EQ(device->bound.params[kShaderVertex], &fogList);
    ASSERT_EQ(device->bound.values[kShaderVertex].size(), 16u);
    // Byte 8 is the third component of the tint (1, 2, 3, 4).
    EXPECT_EQ(ReadFloat(device->bound.values[kShaderVertex].data(), 8), 3.0f);
    EXPECT_NE(device->bound.params[kShaderFragment], nullptr);
    EXPECT_TRUE(device->bound.values[kShaderFragment].empty());

    // A fog mode past the four (from scene data or a script) takes the last mode's lists.
    device->fogMode = kFogModeCount;
    vertex.params[kFogModeCount - 1] = &fogList;
    // A fresh entry without lists, so that the list made for it reveals which mode was used.
    GpuProgramStageEntry later;
    entries[kShaderFragment] = &later;
    device->ClearCalls();
    GraphicsHelper::SetShaders(*device, entries, &sheet);
    EXPECT_EQ(device->calls, (std::vector<std::string>{"CreateShaderParameters(3)", "SetShadersThreadable"}));
    EXPECT_EQ(device->bound.params[kShaderVertex], &fogList);
    EXPECT_EQ(device->bound.params[kShaderFragment], later.params[kFogModeCount - 1]);

    // Metal chooses no fog variant.
    ScopedRecordingGfxDevice metal(kGfxRendererMetal);
    metal->fogMode = kFogExp;
    GpuProgramStageEntry metalVertex;
    GpuProgramStageEntry* metalEntries[kShaderTypeCount] = {nullptr, &metalVertex, nullptr, nullptr, nullptr, nullptr};
    metal->ClearCalls();
    GraphicsHelper::SetShaders(*metal, metalEntries, &sheet);
    // The fog mode is the same kFogExp as above, yet the list made is the one for mode 0.
    EXPECT_EQ(metal->calls[0], "CreateShaderParameters(0)");
}
// Later draws reuse what the first resolved; every change that moves a value or changes where
// a lookup lands must show in the next draw.
TEST(ProgramParamList, KeptLookupsFollowEveryChangeOfTheSheets)
{
    ShaderLab::PropertySheet sheet;
    const int tintId = InternPropertyName("_KeptTint");
    const int matrixId = InternPropertyName("_KeptMatrix");
    const int textureId = InternPropertyName("_KeptTexture");
    ProgramParamList list;
    list.AddVectorParam("_KeptTint", 0, kShaderParamFloat, 4, -1, nullptr);
    list.AddVectorParam("_Time", 1, kShaderParamFloat, 4, -1, nullptr);
    list.AddMatrixParam("_KeptMatrix", 2, kShaderParamFloat, 4, 4, -1, nullptr);
    list.AddTextureParam(3, 0, "_KeptTexture", kTexDim2D, nullptr);
    // Readying the list settles the order of its parameters. The offsets below depend on that
    // order, and timeOffset is computed only once.
    list.MakeReady();
    std::vector<uint8_t> buffer(list.GetValuesSize());
    const auto prepare = [&]() { list.PrepareValues(&sheet, buffer.data(), buffer.data(), nullptr, nullptr); };
    // Adds up the records that come before the name: 68 bytes for a parameter with four rows,
    // otherwise 16. This holds for the vectors and the one matrix declared here.
    const auto offsetOf = [&](int nameId) {
        size_t offset = 0;
        for (const ValueParameter& param : list.GetValueParams())
        {
            if (param.nameId == nameId)
                break;
            offset += param.rowCount == 4 ? 68 : 16;
        }
        return offset;
    };
    const auto tintX = [&]() { return ReadFloat(buffer.data(), offsetOf(tintId)); };
    const size_t timeOffset = offsetOf(InternPropertyName("_Time"));
    // The only texture record lies at the very end of the buffer, so it is found from there.
    const auto textureRecord = [&]() {
        TexEnvBinding binding;
        std::memcpy(&binding, buffer.data() + buffer.size() - sizeof(binding), sizeof(binding));
        return binding;
    };

    ShaderLab::GetGlobalPropertySheet().SetVector(tintId, 1, 0, 0, 0);
    prepare();
    EXPECT_EQ(tintX(), 1.0f) << "from the global sheet";
    // The storage stays where it was, so a kept position is still good, but a kept copy of the
    // value would be out of date.
    ShaderLab::GetGlobalPropertySheet().SetVector(tintId, 2, 0, 0, 0);
    prepare();
    EXPECT_EQ(tintX(), 2.0f) << "a value changed in place";
    // Nothing in the global sheet changes here. The earlier answer stops being valid because the
    // nearer sheet now has the name too.
    sheet.SetVector(tintId, 3, 0, 0, 0);
    prepare();
    EXPECT_EQ(tintX(), 3.0f) << "the sheet now shadows the global value";

    float matrix[16] = {};
    matrix[15] = 5.0f;
    // Starts with 4 floats, fewer than the 16 the parameter takes, so that the next call must grow
    // the array and a position remembered from this draw no longer fits.
    sheet.SetFloatArray(matrixId, 4, matrix);
    prepare();
    sheet.SetFloatArray(matrixId, 16, matrix); // grows: moves to the end of the store
    prepare();
    // Element 15 exists only in the longer array, so 5 can come from nowhere but the new place.
    EXPECT_EQ(ReadFloat(buffer.data(), offsetOf(matrixId) + 4 + 15 * 4), 5.0f);

    sheet.SetTextureID(textureId, 31, 4, 4, 0.25f, 0.25f, 1, 1);
    prepare();
    EXPECT_EQ(textureRecord().textureID, 31u);
    // Changes the id and the scale of an entry already looked up; the next record has to show
    // both.
    sheet.SetTextureID(textureId, 32, 4, 4, 0.25f, 0.25f, 1, 1);
    sheet.SetTextureScale(textureId, 2, 2);
    prepare();
    EXPECT_EQ(textureRecord().textureID, 32u);
    EXPECT_EQ(textureRecord().matrix[0], 2.0f);

    {
        // Built-in values belong to the current device. This one ends with its scope, so whatever
        // was resolved through it must not be used for the device in the next block.
        ScopedRecordingGfxDevice device;
        device->GetBuiltinParamValues().SetVector(kBuiltinTime, 7, 0, 0, 0);
        prepare();
        EXPECT_EQ(ReadFloat(buffer.data(), timeOffset), 7.0f) << "_Time from this device";
    }
    {
        ScopedRecordingGfxDevice other;
        other->GetBuiltinParamValues().SetVector(kBuiltinTime, 8, 0, 0, 0);
        prepare();
        EXPECT_EQ(ReadFloat(buffer.data(), timeOffset), 8.0f) << "another device's values, not the first's";
    }
    ShaderLab::GetGlobalPropertySheet().Clear();
}
} // namespace program_param_list_tests

// A lookup tries the given sheet, then the global sheet, and reports where it ended. Built-in
// names are answered by the device.
TEST(PropertySheetLookups, SourcesTellWhereAValueCameFrom)
{
    ScopedRecordingGfxDevice device;
    ShaderLab::PropertySheet sheet;
    const int ownId = InternPropertyName("_SourceOwn");
    const int globalId = InternPropertyName("_SourceGlobal");
    const int missingId = InternPropertyName("_SourceMissing");
    sheet.SetFloat(ownId, 1.0f);
    ShaderLab::GetGlobalPropertySheet().SetFloat(globalId, 2.0f);
    // The same name is in both sheets with different values: 1 must win while the own sheet is
    // given, and 5 appears when there is none.
    ShaderLab::GetGlobalPropertySheet().SetFloat(ownId, 5.0f);
    struct Case
    {
        const ShaderLab::PropertySheet* sheet;
        int nameId;
        PropertySource source;
        float value;
    };
    // When the global sheet is itself passed as the sheet, the source is reported as the sheet,
    // not as global. A null sheet goes straight on to the global one.
    const Case cases[] = {
        {&sheet, ownId, kPropertySourceSheet, 1.0f},
        {&sheet, globalId, kPropertySourceGlobal, 2.0f},
        {&sheet, missingId, kPropertySourceNotFound, 0.0f},
        {&sheet, -1, kPropertySourceNoId, 0.0f},
        {&ShaderLab::GetGlobalPropertySheet(), globalId, kPropertySourceSheet, 2.0f},
        {nullptr, ownId, kPropertySourceGlobal, 5.0f},
        {&sheet, InternPropertyName("_Time"), kPropertySourceBuiltin, 0.0f},
    };
    for (const Case& c : cases)
    {
        const PropertyLookup found = ShaderLab::PropertySheet::FindFloatSource(c.sheet, c.nameId);
        EXPECT_EQ(found.source, c.source) << c.nameId;
        // The value pointer is read in every case, even for a missing name or the id -1, so a
        // failed lookup must still point at a zero.
        EXPECT_EQ(*found.value, c.value) << c.nameId;
    }

    // The name already holds a float in this sheet; the texture entry under the same id is kept
    // separately.
    TexEnv& cube = *sheet.GetOrCreateTexEnv(ownId).texEnv;
    cube.SetTexture(3, kTexDimCube, nullptr, nullptr);
    cube.SetTexGen(2);
    // Starts as a different answer, so that not found can only come from the call.
    PropertySource source = kPropertySourceSheet;
    // The entry exists but holds a cube texture. A request for a 2D one must get the 2D default,
    // since a texture of another dimension cannot be bound in its place.
    EXPECT_EQ(ShaderLab::PropertySheet::FindTexEnv(&sheet, ownId, kTexDim2D, &source),
              ShaderLab::GetDefaultTexEnv(kTexDim2D));
    EXPECT_EQ(source, kPropertySourceNotFound);
    EXPECT_EQ(ShaderLab::PropertySheet::FindTexEnv(&sheet, ownId, kTexDimCube), &cube);
    const TexEnvInfo info = ShaderLab::PropertySheet::GetTexEnvInfo(&sheet, ownId);
    EXPECT_EQ(info.dimension, kTexDimCube);
    EXPECT_EQ(info.texGen, 2);
    // A dimension of -1 marks a name without a texture entry.
    EXPECT_EQ(ShaderLab::PropertySheet::GetTexEnvInfo(&sheet, missingId).dimension, -1);
    device->GetBuiltinParamValues().textures[7].SetTexture(5, kTexDim2D, nullptr, nullptr);
    // The name bump resolves to slot 7 of the device's built-in textures. The address is compared,
    // so a copy or a default would not pass.
    EXPECT_EQ(ShaderLab::PropertySheet::FindTexEnv(&sheet, InternPropertyName("bump"), kTexDimAny, &source),
              &device->GetBuiltinParamValues().textures[7]);
    EXPECT_EQ(source, kPropertySourceBuiltin);
    ShaderLab::GetGlobalPropertySheet().Clear();
}
