/*
 * Runs one parse from raw text to a finished tree and holds the helpers that work on the shared
 * parse state. ParseShader fills the process-wide context, lends it a string arena from its own
 * stack frame, runs the grammar and then empties the context again. The string and state helpers
 * reach their data through that context, so they need a parse in progress.
 */
#include "Runtime/shaders/parser/ShaderParser.h"

#include <climits>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/memory/StackAllocator.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/parser/ShaderParserContext.h"

namespace ShaderLab
{
namespace
{
constexpr uint64_t kParseStringArenaBlockSize = 32768;
} // namespace

// Leaves the state stack and the arena pointer alone; ParseShader resets those itself.
void ParseContext::ClearPartialRecords()
{
    attributes.clear();
    property = ParserProperty();
    subShader.reset();
    stages.clear();
    stage = ParserTextureStage();
    for (auto& slot : programs)
        slot.reset();
    programList.reset();
    subProgram.reset();
    skipSubProgram = false;
    tagBlock.Clear();
    grabPass.reset();
    bindBlock = ParserChannelBindings();
    color = ParserColorValue();
}

ParseContext& GetParseContext()
{
    static ParseContext context;
    return context;
}

void PushParserState()
{
    ParseContext& context = GetParseContext();
    // The new top is a copy of the current one, so a nested block starts from the enclosing
    // settings and the pop drops its changes. The stack must not be empty here.
    context.states.push_back(std::make_unique<ParserShaderState>(context.Current()));
}

void PopParserState()
{
    GetParseContext().states.pop_back();
}

int ReportParseError(const char* message)
{
    ParseContext& context = GetParseContext();
    if (context.errors != nullptr)
        context.errors->AddShaderError(FormatString("Parse error: %s", message), GetScannerLine(), false);
    return 0;
}

char* CopyScannedString(const char* text, size_t length)
{
    StackAllocator& arena = *GetParseContext().strings;
    void* block = arena.AllocateInBlock(length + 1, 16);
    if (block == nullptr)
        block = arena.Allocate(length + 1, 16);
    char* copy = static_cast<char*>(block);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void FreeScannedString(char* text)
{
    if (text != nullptr)
        GetParseContext().strings->Deallocate(text);
}

int TruncateToInt(float value)
{
    return SaturatingInt32(value);
}

std::unique_ptr<ParserShader> ParseShader(const char* text, size_t length, int platformCode, ShaderErrors& errors)
{
    // Skips a UTF-8 byte order mark; a text of just those three bytes passes the test and leaves
    // length 0.
    if (length > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }

    ParseContext& context = GetParseContext();
    context.platformCode = platformCode;
    auto bottom = std::make_unique<ParserShaderState>();
    bottom->SetDefaults();
    context.states.push_back(std::move(bottom));
    CurrentShaderName.clear();
    context.errors = &errors;
    auto shader = std::make_unique<ParserShader>();
    context.shader = shader.get();

    // Starts as a failure, so a scanner that cannot begin also ends in a null result.
    int result = 1;
    {
        StackAllocator arena(kParseStringArenaBlockSize, "ALLOC_TEMP_STRINGS");
        context.strings = &arena;
        if (BeginScanningText(text, length))
            result = ParseShaderText();
        EndScanningText();
        context.strings = nullptr;
    }

    context.shader = nullptr;
    context.errors = nullptr;
    context.ClearPartialRecords();
    // An aborted parse leaves the states of its open blocks.
    context.states.clear();
    // The context is static, and clear() alone would keep the vector's capacity until the process
    // ends.
    context.states.shrink_to_fit();

    if (result != 0)
        return nullptr;
    return shader;
}
} // namespace ShaderLab
