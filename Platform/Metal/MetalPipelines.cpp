// The stand-in's shader side: libraries checked and read as far as the driver's first steps
// go (balanced braces, #error and #warning lines, each entry point's declaration), functions,
// render pipeline states validated against their functions and vertex layout, depth-stencil
// states, and the log of encoded draws.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <map>

#include "Platform/Metal/Metal.h"

// ---- reading a source ----------------------------------------------------------------------

namespace
{
// The text with comments blanked (newlines kept, so line numbers hold).
std::string WithoutComments(const std::string& source)
{
    // Each comment character is overwritten in place and never removed, so an offset in the result
    // is the same offset in source; CheckMetalSource relies on that to quote the original line.
    std::string text = source;
    for (size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] == '/' && text[i + 1] == '/')
        {
            for (; i < text.size() && text[i] != '\n'; ++i)
                text[i] = ' ';
        }
        else if (text[i] == '/' && text[i + 1] == '*')
        {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i)
                if (text[i] != '\n')
                    text[i] = ' ';
            // The loop above left i on the first character after the comment; stepping back lets
            // the outer ++i land on it, so a comment directly following another is still seen.
            --i;
        }
    }
    return text;
}

int LineOf(const std::string& text, size_t position)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(position), '\n'));
}

bool IsIdentifierChar(char c)
{
    // The cast is required: std::isalnum has undefined behaviour for negative values, which a
    // plain char can hold for bytes of 0x80 and up.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The whole word at position, or false when word is only part of a longer name there.
bool WordAt(const std::string& text, size_t position, const char* word)
{
    const size_t length = std::char_traits<char>::length(word);
    if (text.compare(position, length, word) != 0)
        return false;
    // The neighbours on both sides decide: "vertex" is found in "vertex VOut" but not in
    // "vertexCount" or "myvertex".
    if (position > 0 && IsIdentifierChar(text[position - 1]))
        return false;
    return position + length >= text.size() || !IsIdentifierChar(text[position + length]);
}

void SkipSpace(const std::string& text, size_t& i)
{
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0)
        ++i;
}

// Leaves i just past the word. When i is not on an identifier character, the result is empty and i
// does not move.
std::string ReadIdentifier(const std::string& text, size_t& i)
{
    const size_t start = i;
    while (i < text.size() && IsIdentifierChar(text[i]))
        ++i;
    return text.substr(start, i - start);
}

// Every "[[kind(n)]]" inside text, by kind.
std::vector<uint32_t> IndicesOf(const std::string& text, const char* kind)
{
    std::vector<uint32_t> indices;
    // The marker must match to the character, with no spaces inside. For kind "buffer",
    // "[[buffer(3)]]" matches "[[buffer(" and strtoul reads 3, stopping at the parenthesis; text
    // that does not start with a number gives 0.
    const std::string marker = std::string("[[") + kind + "(";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
        indices.push_back(static_cast<uint32_t>(std::strtoul(text.c_str() + at + marker.size(), nullptr, 10)));
    return indices;
}

// Struct name -> the body between its braces.
std::map<std::string, std::string> StructBodies(const std::string& text)
{
    std::map<std::string, std::string> bodies;
    for (size_t at = text.find("struct"); at != std::string::npos; at = text.find("struct", at + 1))
    {
        if (!WordAt(text, at, "struct"))
            continue;
        size_t i = at + 6;
        SkipSpace(text, i);
        const std::string name = ReadIdentifier(text, i);
        SkipSpace(text, i);
        // Forward declarations and uses such as "struct VIn in" have no brace after the name and
        // are passed over.
        if (name.empty() || i >= text.size() || text[i] != '{')
            continue;
        const size_t end = text.find('}', i);
        // The body ends at the first closing brace after the opening one, and a repeated name
        // keeps the last body.
        if (end != std::string::npos)
            bodies[name] = text.substr(i + 1, end - i - 1);
    }
    return bodies;
}

// The parameters between the parentheses opened at open, split at the commas outside brackets.
std::vector<std::string> Parameters(const std::string& text, size_t open, size_t& close)
{
    std::vector<std::string> parameters;
    // The opening parenthesis itself raises depth to 1, so a comma at depth 1 separates parameters
    // while commas inside nested brackets stand deeper. "(VIn in [[stage_in]], texture2d<float,
    // access::read> t)" gives two parts, as the comma after float is at depth 2. Back at depth 0
    // the last part is stored; "()" gives one empty part.
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '(' || c == '<' || c == '[')
            ++depth;
        else if (c == ')' || c == '>' || c == ']')
            --depth;
        if ((c == ',' && depth == 1) || depth == 0)
        {
            parameters.push_back(text.substr(start, i - start));
            start = i + 1;
        }
        if (depth == 0)
        {
            close = i;
            return parameters;
        }
    }
    // The text ended inside the list: close tells the caller, and the unfinished last parameter is
    // not in the result.
    close = std::string::npos;
    return parameters;
}

// The parameter's type: its first word that is not an address-space or const qualifier.
std::string ParameterType(const std::string& parameter)
{
    // "const VIn in [[stage_in]]" skips const and gives "VIn", the name ReadEntryPoints looks up
    // among the structs.
    size_t i = 0;
    for (;;)
    {
        SkipSpace(parameter, i);
        const std::string word = ReadIdentifier(parameter, i);
        if (word != "const" && word != "constant" && word != "device" && word != "thread")
            return word;
        if (word.empty())
            return word;
    }
}

// Scans for declarations of the form "vertex VOut name(" outside braces and records the indices
// their parameters name. It counts on balanced braces, which CheckMetalSource has established
// before the call; otherwise depth would stay off zero and hide the declarations that follow.
void ReadEntryPoints(const std::string& text, std::vector<MTLFunctionSignature>& functions)
{
    const std::map<std::string, std::string> structs = StructBodies(text);
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}')
            --depth;
        if (depth != 0)
            continue;
        const bool isVertex = WordAt(text, i, "vertex");
        const bool isFragment = !isVertex && WordAt(text, i, "fragment");
        if (!isVertex && !isFragment)
            continue;
        size_t at = i + (isVertex ? 6 : 8);
        SkipSpace(text, at);
        if (ReadIdentifier(text, at).empty())
            continue; // the return type
        SkipSpace(text, at);
        MTLFunctionSignature function;
        function.name = ReadIdentifier(text, at);
        SkipSpace(text, at);
        // Anything but one word of return type, a name and a parenthesis is not taken as an entry
        // point. "vertex Box<T> f(" is passed over, since the name read after Box is empty.
        if (function.name.empty() || at >= text.size() || text[at] != '(')
            continue;
        function.functionType = isVertex ? MTLFunctionTypeVertex : MTLFunctionTypeFragment;
        size_t close = std::string::npos;
        for (const std::string& parameter : Parameters(text, at, close))
        {
            if (parameter.find("[[stage_in]]") != std::string::npos)
            {
                // The stage_in parameter has its indices in its struct, not in itself: "VIn in
                // [[stage_in]]" looks up VIn and collects the attribute indices of its members.
                // With an unknown struct the list stays empty, and PipelineProblem then has no
                // attribute to check.
                const auto found = structs.find(ParameterType(parameter));
                if (found != structs.end())
                    function.stageInAttributes = IndicesOf(found->second, "attribute");
            }
            for (uint32_t index : IndicesOf(parameter, "buffer"))
                function.bufferIndices.push_back(index);
            for (uint32_t index : IndicesOf(parameter, "texture"))
                function.textureIndices.push_back(index);
            for (uint32_t index : IndicesOf(parameter, "sampler"))
                function.samplerIndices.push_back(index);
        }
        functions.push_back(function);
        if (close == std::string::npos)
            break;
        // Goes on from the closing parenthesis, so the parameter list is not scanned again; the
        // body's opening brace comes later and is still counted.
        i = close;
    }
}
} // namespace

MTLSourceCheck CheckMetalSource(const std::string& source)
{
    MTLSourceCheck check;
    const std::string text = WithoutComments(source);
    char line[600];
    size_t lineStart = 0;
    while (lineStart < text.size())
    {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        size_t i = lineStart;
        while (i < lineEnd && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        for (const char* directive : {"#error", "#warning"})
        {
            if (!WordAt(text, i + 1, directive + 1) || text[i] != '#')
                continue;
            const bool isError = directive[1] == 'e';
            // Quoted from source, not from the blanked text, so comments on the line are kept.
            // snprintf cuts a message that does not fit in line.
            std::string message = source.substr(i, lineEnd - i);
            std::snprintf(line, sizeof(line), "program_source:%d: %s: %s\n", LineOf(text, i),
                          isError ? "error" : "warning", message.c_str());
            (isError ? check.errors : check.warnings) += line;
            check.failed = check.failed || isError;
        }
        lineStart = lineEnd + 1;
    }
    int depth = 0;
    // The scan ends at the first surplus '}', so it is reported once and the check for a missing
    // '}' below does not apply. For "{ } }" depth goes 1, 0, -1.
    for (size_t i = 0; i < text.size() && depth >= 0; ++i)
    {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth < 0)
        {
            std::snprintf(line, sizeof(line), "program_source:%d: error: extraneous closing brace ('}')\n",
                          LineOf(text, i));
            check.errors += line;
        }
    }
    if (depth > 0)
    {
        std::snprintf(line, sizeof(line), "program_source:%d: error: expected '}'\n", LineOf(text, text.size()));
        check.errors += line;
    }
    // Warnings alone do not fail the check. Entry points are read only from a source without
    // errors, so functions stays empty for a refused one.
    check.failed = check.failed || !check.errors.empty();
    if (!check.failed)
        ReadEntryPoints(text, check.functions);
    return check;
}

// The result, not error, tells success: a source with only warnings returns a library and also
// sets error, while a dead device or an empty source returns null and leaves error null. Callers
// that want no text may pass a null error.
MTLLibrary* MTLDevice::newLibraryWithSource(const std::string& source, NSError** error)
{
    if (error != nullptr)
        *error = nullptr;
    if (!CheckAlive("newLibraryWithSource:options:error:"))
        return nullptr;
    if (source.empty())
    {
        MetalValidationError("-[MTLDevice newLibraryWithSource:options:error:] empty source");
        return nullptr;
    }
    MTLSourceCheck check = CheckMetalSource(source);
    if (check.failed)
    {
        if (error != nullptr)
            *error = new NSError("Compilation failed: ", check.errors + check.warnings);
        return nullptr;
    }
    GetMetalStandInCounters().libraries.fetch_add(1);
    if (!check.warnings.empty() && error != nullptr)
        *error = new NSError("Compilation succeeded with warnings: ", check.warnings);
    return new MTLLibrary(source, std::move(check.functions));
}

// Compares names exactly and returns a new object for each call. Null can mean that no entry point
// has the name; of two with the same name, the first in the list is found.
MTLFunction* MTLLibrary::newFunctionWithName(const std::string& name) const
{
    if (!CheckAlive("newFunctionWithName:"))
        return nullptr;
    for (const MTLFunctionSignature& function : m_Functions)
        if (function.name == name)
            return new MTLFunction(function);
    return nullptr;
}

// ---- pipelines and depth-stencil states ----------------------------------------------------

uint32_t MTLVertexFormatSize(uint32_t format)
{
    // Sizes are in bytes, components times component size: Half3 is 3 * 2 = 6, Float3 is 3 * 4 =
    // 12. The 0 for other formats is what PipelineProblem takes as no valid format.
    switch (format)
    {
    case MTLVertexFormatUChar2: return 2;
    case MTLVertexFormatUChar3: return 3;
    case MTLVertexFormatUChar4:
    case MTLVertexFormatUChar4Normalized: return 4;
    case MTLVertexFormatHalf2: return 4;
    case MTLVertexFormatHalf3: return 6;
    case MTLVertexFormatHalf4: return 8;
    case MTLVertexFormatFloat: return 4;
    case MTLVertexFormatFloat2: return 8;
    case MTLVertexFormatFloat3: return 12;
    case MTLVertexFormatFloat4: return 16;
    default: return 0;
    }
}

void MTLRenderPipelineDescriptor::setVertexDescriptor(const MTLVertexDescriptor* descriptor)
{
    // Only the settings part is copied, so later changes to the passed descriptor do not reach
    // this one; null puts back default settings.
    m_VertexDescriptor = descriptor != nullptr ? static_cast<const MTLVertexDescriptorSettings&>(*descriptor)
                                               : MTLVertexDescriptorSettings();
}

void MTLRenderPipelineDescriptor::setColorAttachment(int index, const MTLRenderPipelineColorAttachmentDescriptor* attachment)
{
    // An index out of range is reported and changes nothing; a null attachment is valid and resets
    // its slot to defaults.
    if (index < 0 || index >= MTLRenderPassDescriptor::kMaxColorAttachments)
    {
        MetalValidationError("-[MTLRenderPipelineDescriptor colorAttachments] index %d", index);
        return;
    }
    colorAttachments[index] = attachment != nullptr
                                  ? static_cast<const MTLRenderPipelineColorAttachmentSettings&>(*attachment)
                                  : MTLRenderPipelineColorAttachmentSettings();
}

MTLRenderPipelineState::MTLRenderPipelineState(const MTLRenderPipelineDescriptor& desc)
    : MTLObject("MTLRenderPipelineState"), m_Desc(desc), m_VertexDescriptor(desc.vertexDescriptor())
{
    MTLAssign(m_VertexFunction, desc.vertexFunction());
    MTLAssign(m_FragmentFunction, desc.fragmentFunction());
}

namespace
{
// Why the driver refuses the descriptor, empty when it accepts it.
std::string PipelineProblem(const MTLRenderPipelineDescriptor& desc)
{
    char text[256];
    const MTLFunction* vertex = desc.vertexFunction();
    const MTLFunction* fragment = desc.fragmentFunction();
    // The checks run in a fixed order and the first failure is returned. This one comes first
    // because the attribute loop below uses vertex without testing it again; a null fragment
    // function, in contrast, is accepted.
    if (vertex == nullptr || vertex->functionType() != MTLFunctionTypeVertex)
        return "The vertex function is missing or is not a vertex function.";
    if (fragment != nullptr && fragment->functionType() != MTLFunctionTypeFragment)
        return "The fragment function is not a fragment function.";
    const MTLVertexDescriptorSettings& layout = desc.vertexDescriptor();
    // Only attributes the vertex function reads are checked, each followed from its format to its
    // buffer's layout. Attribute 2 in format Float3 with bufferIndex 1 passes when layouts[1] has
    // a stride; with stride 0 and a step function other than constant it is refused.
    for (uint32_t attribute : vertex->stageInAttributes)
    {
        const MTLVertexAttributeSettings* entry =
            attribute < kMTLMaxVertexAttributes ? &layout.attributes[attribute] : nullptr;
        if (entry == nullptr || MTLVertexFormatSize(entry->format) == 0)
        {
            std::snprintf(text, sizeof(text), "Vertex attribute %u of function %s has no valid vertex format.",
                          attribute, vertex->name().c_str());
            return text;
        }
        const MTLVertexLayoutSettings* buffer =
            entry->bufferIndex <= kMTLMaxBufferIndex ? &layout.layouts[entry->bufferIndex] : nullptr;
        // A constant step function does not advance through the buffer, so stride 0 is accepted
        // for it alone.
        if (buffer == nullptr || (buffer->stepFunction != MTLVertexStepFunctionConstant && buffer->stride == 0))
        {
            std::snprintf(text, sizeof(text), "Vertex attribute %u reads buffer %u, which has no layout.", attribute,
                          entry->bufferIndex);
            return text;
        }
    }
    for (int i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const MTLVaderFormat format = desc.colorAttachments[i].vaderFormat;
        const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(format);
        // The invalid format marks an attachment that is not in use and passes; any other must be
        // a known, uncompressed format without depth or stencil.
        if (format != MTLVaderFormatInvalid && (!info.valid || info.depth || info.stencil || info.compressed))
        {
            std::snprintf(text, sizeof(text), "Colour attachment %d has the format %u, which is not renderable as colour.",
                          i, format);
            return text;
        }
    }
    const MTLVaderFormat depth = desc.depthAttachmentVaderFormat;
    if (depth != MTLVaderFormatInvalid && !GetMTLVaderFormatInfo(depth).depth)
        return "The depth attachment format is not a depth format.";
    const MTLVaderFormat stencil = desc.stencilAttachmentVaderFormat;
    if (stencil != MTLVaderFormatInvalid && !GetMTLVaderFormatInfo(stencil).stencil)
        return "The stencil attachment format is not a stencil format.";
    if (desc.sampleCount == 0 || desc.sampleCount > 4)
        return "The sample count is not supported.";
    return std::string();
}
} // namespace

MTLRenderPipelineState* MTLDevice::newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor,
                                                                        NSError** error)
{
    if (error != nullptr)
        *error = nullptr;
    // The null test must stand before the call on descriptor. These failures return null with
    // error left null; only a descriptor refused by PipelineProblem fills it.
    if (!CheckAlive("newRenderPipelineStateWithDescriptor:error:") || descriptor == nullptr ||
        !descriptor->CheckAlive("newRenderPipelineStateWithDescriptor:error:"))
        return nullptr;
    const std::string problem = PipelineProblem(*descriptor);
    if (!problem.empty())
    {
        if (error != nullptr)
            *error = new NSError("Invalid pipeline descriptor", problem);
        return nullptr;
    }
    return new MTLRenderPipelineState(*descriptor);
}

namespace
{
MTLStencilSettings SettingsOf(const MTLStencilDescriptor* stencil)
{
    MTLStencilSettings settings;
    // Returning before present is set marks the face as having no descriptor, even though the
    // other fields hold default values.
    if (stencil == nullptr)
        return settings;
    settings.present = true;
    settings.stencilCompareFunction = stencil->stencilCompareFunction;
    settings.stencilFailureOperation = stencil->stencilFailureOperation;
    settings.depthFailureOperation = stencil->depthFailureOperation;
    settings.depthStencilPassOperation = stencil->depthStencilPassOperation;
    settings.readMask = stencil->readMask;
    settings.writeMask = stencil->writeMask;
    return settings;
}
} // namespace

MTLDepthStencilState::MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor)
    : MTLObject("MTLDepthStencilState"), m_DepthCompare(descriptor.depthCompareFunction),
      m_DepthWrite(descriptor.depthWriteEnabled), m_Front(SettingsOf(descriptor.frontFaceStencil())),
      m_Back(SettingsOf(descriptor.backFaceStencil()))
{
}

MTLDepthStencilState* MTLDevice::newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor* descriptor)
{
    if (!CheckAlive("newDepthStencilStateWithDescriptor:") || descriptor == nullptr ||
        !descriptor->CheckAlive("newDepthStencilStateWithDescriptor:"))
        return nullptr;
    MTLDepthStencilState* state = new MTLDepthStencilState(*descriptor);
    // The constructor does not take the label from the descriptor, so it is carried over here.
    state->setLabel(descriptor->label());
    return state;
}

// ---- the draw log --------------------------------------------------------------------------

namespace
{
constexpr size_t kMaxLoggedDraws = 1024;
std::mutex gDrawLogMutex;
std::deque<MetalDrawRecord> gDrawLog;

// The pointer refers into the given vector, so it is valid only while the record lives and its
// bindings do not change. Null means nothing is recorded at index; for a repeated index the first
// entry wins.
const MetalDrawRecord::Binding* BindingOf(const std::vector<MetalDrawRecord::Binding>& bindings, uint32_t index)
{
    for (const MetalDrawRecord::Binding& binding : bindings)
        if (binding.index == index)
            return &binding;
    return nullptr;
}
} // namespace

const MetalDrawRecord::Binding* MetalDrawRecord::VertexBuffer(uint32_t index) const
{
    return BindingOf(vertexBuffers, index);
}

const MetalDrawRecord::Binding* MetalDrawRecord::FragmentBuffer(uint32_t index) const
{
    return BindingOf(fragmentBuffers, index);
}

void AppendMetalDrawRecord(MetalDrawRecord&& record)
{
    std::lock_guard<std::mutex> lock(gDrawLogMutex);
    gDrawLog.push_back(std::move(record));
    // One is added and at most one removed, so the size settles at the limit: the 1025th draw
    // pushes out the first and 1024 remain.
    if (gDrawLog.size() > kMaxLoggedDraws)
        gDrawLog.pop_front();
}

std::vector<MetalDrawRecord> GetMetalDrawLog()
{
    std::lock_guard<std::mutex> lock(gDrawLogMutex);
    // A copy made under the lock, oldest draw first, so the caller can read it while further draws
    // are appended.
    return std::vector<MetalDrawRecord>(gDrawLog.begin(), gDrawLog.end());
}

void ClearMetalDrawLog()
{
    std::lock_guard<std::mutex> lock(gDrawLogMutex);
    gDrawLog.clear();
}
