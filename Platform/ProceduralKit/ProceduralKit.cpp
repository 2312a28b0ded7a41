/*
 * Turns generator graphs into pixels in two stages joined by one flat binary. On the linker side,
 * a pushed package is parsed and its nodes and inputs are added to the linker; shuffles, constant
 * inputs and selections then refer to them by identifier, and linking serialises the result. On
 * the handle side, that binary is parsed into a handle of its own, whose open inputs can be set
 * before an output is rendered. Packages must be pushed before anything refers to their
 * identifiers, because those calls look them up in what the linker already holds. Both stages
 * share the same node reader and writer, so a change to the node layout affects packages and
 * linked binaries alike.
 */
#include "Platform/ProceduralKit/ProceduralKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr uint32_t kPackageMagic = 0x31474B50;
constexpr uint32_t kLinkedMagic = 0x314C4B50;
// The count limits here bind packages only. A linked binary gathers the graphs of several
// packages, so its counts are limited by the bytes present instead.
constexpr uint32_t kMaxPrototypes = 256;
constexpr uint32_t kMaxNameLength = 1024;
constexpr uint32_t kMaxNodesPerPrototype = 64;
constexpr uint32_t kMaxInputsPerPrototype = 64;
constexpr uint32_t kMaxKitType = 10;
// Three words, two four-byte colours and the cell word: 12 + 8 + 4 = 24. Must change together with
// ReadNode and WriteNode.
constexpr size_t kNodeBytes = 24;
// Three words, four channel entries of 16 bytes and the flag word: 12 + 64 + 4 = 80. The handle
// reader skips per-field checks on the strength of this number.
constexpr size_t kOutputBytes = 80;
// Two words, four floats, the fixed word and four integers: 8 + 16 + 4 + 16 = 44. The handle
// reader relies on it as it does on kOutputBytes.
constexpr size_t kInputBytes = 44;
// Renders are bounded so that a hostile size cannot ask for gigabytes.
constexpr int kMaxRenderSide = 8192;

// A graph node as both binaries store it. The generator decides which fields matter when
// rendering: the colour generator reads only input, the checker only the two colours and cell.
struct KitNode
{
    uint32_t identifier = 0;
    uint32_t generator = 0;
    uint32_t input = 0;
    uint8_t colourA[4] = {};
    uint8_t colourB[4] = {};
    uint32_t cell = 1;
};

// An output made by a shuffle or, in a linked binary, also a node selected directly. The zero
// defaults matter: ProceduralKitLink leaves format, mip count and the scale flag at zero for a
// plain node.
struct KitOutput
{
    uint32_t identifier = 0;
    uint32_t formatCode = 0;
    uint32_t mipCount = 0;
    ProceduralKitChannelMap map{};
};

// While linking, value keeps the package's default even after the input is made constant;
// fixedValue replaces it only when a handle is created.
struct KitInput
{
    uint32_t identifier = 0;
    uint32_t kitType = 0;
    float value[4] = {};
    uint32_t fixed = 0;
    int32_t fixedValue[4] = {};
};

// Reads little-endian words; every read fails once the bytes run out.
class KitReader
{
public:
    // Null data counts as zero bytes whatever size says, so the first word read fails instead of
    // touching the pointer.
    KitReader(const void* data, size_t size) : m_Data(static_cast<const uint8_t*>(data)), m_Size(data ? size : 0) {}
    bool Word(uint32_t& value)
    {
        // The offset never passes the size, so this subtraction cannot wrap. Comparing m_Offset +
        // 4 with the size could wrap for a huge size.
        if (m_Size - m_Offset < 4)
            return false;
        // Each byte is widened before shifting, since a plain byte would be promoted to a signed
        // int and the top one could reach its sign bit. Bytes 50 4B 47 31 in hex give 0x31474B50
        // on a host of either byte order.
        value = static_cast<uint32_t>(m_Data[m_Offset]) | static_cast<uint32_t>(m_Data[m_Offset + 1]) << 8 |
                static_cast<uint32_t>(m_Data[m_Offset + 2]) << 16 | static_cast<uint32_t>(m_Data[m_Offset + 3]) << 24;
        m_Offset += 4;
        return true;
    }
    bool Float(float& value)
    {
        uint32_t bits = 0;
        if (!Word(bits))
            return false;
        // Copies the bit pattern without converting it, so NaN and infinity can come through;
        // ClampToByte deals with them at render time.
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool Bytes(uint8_t* destination, size_t count)
    {
        if (m_Size - m_Offset < count)
            return false;
        std::memcpy(destination, m_Data + m_Offset, count);
        m_Offset += count;
        return true;
    }
    // A count of records of recordBytes each that the remaining bytes can hold.
    bool Count(uint32_t& count, uint32_t limit, size_t recordBytes)
    {
        if (!Word(count) || count > limit)
            return false;
        // The product is taken in 64 bits so that a large count cannot wrap to a small one.
        // Callers size vectors from the count, so this test also keeps an allocation in proportion
        // to the data: 3 nodes need 72 bytes still unread.
        return static_cast<uint64_t>(count) * recordBytes <= m_Size - m_Offset;
    }
    bool AtEnd() const { return m_Offset == m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

class KitWriter
{
public:
    void Word(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void Float(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        Word(bits);
    }
    void Bytes(const void* data, size_t count)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + count);
    }
    // A mutable reference, so that callers can move the bytes out when writing is done; the writer
    // is not used after that.
    std::vector<uint8_t>& Result() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

bool ReadNode(KitReader& reader, KitNode& node)
{
    if (!reader.Word(node.identifier) || !reader.Word(node.generator) || !reader.Word(node.input) ||
        !reader.Bytes(node.colourA, 4) || !reader.Bytes(node.colourB, 4) || !reader.Word(node.cell))
        return false;
    // A cell of zero is refused for both generators, which lets NodeColour divide by it without a
    // check. The generator test relies on the checker having the highest generator number.
    return node.generator <= kProceduralKitCheckerGenerator && node.cell >= 1;
}

void WriteNode(KitWriter& writer, const KitNode& node)
{
    writer.Word(node.identifier);
    writer.Word(node.generator);
    writer.Word(node.input);
    writer.Bytes(node.colourA, 4);
    writer.Bytes(node.colourB, 4);
    writer.Word(node.cell);
}

bool ReadPackageInput(KitReader& reader, ProceduralKitPackageInput& input)
{
    if (!reader.Word(input.identifier) || !reader.Word(input.kitType))
        return false;
    for (float& component : input.value)
    {
        if (!reader.Float(component))
            return false;
    }
    return input.kitType <= kMaxKitType;
}

KitNode NodeFromDescription(const ProceduralKitOutputDescription& description)
{
    KitNode node;
    node.identifier = description.identifier;
    node.generator = description.generator;
    node.input = description.input;
    std::memcpy(node.colourA, description.colourA, 4);
    std::memcpy(node.colourB, description.colourB, 4);
    node.cell = description.cell;
    return node;
}

ProceduralKitOutputDescription DescriptionFromNode(const KitNode& node)
{
    ProceduralKitOutputDescription description;
    description.identifier = node.identifier;
    description.generator = node.generator;
    description.input = node.input;
    std::memcpy(description.colourA, node.colourA, 4);
    std::memcpy(description.colourB, node.colourB, 4);
    description.cell = node.cell;
    return description;
}

// Rounds to the nearest byte, with halves going up: 127.5 becomes 128.
uint8_t ClampToByte(float value)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 0.
    if (!(value > 0.0f))
        return 0;
    // Must come before the cast, because converting a float outside the range of the byte type is
    // undefined.
    if (value >= 255.0f)
        return 255;
    return static_cast<uint8_t>(value + 0.5f);
}
}

// Holds the settings that linkers refer to. A linker keeps a plain pointer to it and reads the
// callback on each push, so the context has to outlive those pushes, and a callback set later
// still takes effect.
struct ProceduralKitLinkerContext
{
    ProceduralKitCollisionFunction callback = nullptr;
};

// Everything gathered for one link. Nodes and shuffles are kept apart because a shuffle may draw
// only on nodes, while selected may name either kind.
struct ProceduralKitLinker
{
    ProceduralKitLinkerContext* context = nullptr;
    std::vector<KitNode> nodes;
    std::vector<KitOutput> shuffled;
    std::vector<KitInput> inputs;
    std::vector<uint32_t> selected;
    std::vector<uint8_t> binary;

    // Nodes and shuffles are searched together, so an identifier that passes as a selection may
    // belong to either.
    bool HasOutputIdentifier(uint32_t identifier) const
    {
        auto matches = [identifier](const auto& entry) { return entry.identifier == identifier; };
        return std::any_of(nodes.begin(), nodes.end(), matches) ||
               std::any_of(shuffled.begin(), shuffled.end(), matches);
    }
    // The pointer refers into the vector and is good only until the next input is added, which may
    // move the elements.
    KitInput* FindInput(uint32_t identifier)
    {
        for (KitInput& input : inputs)
        {
            if (input.identifier == identifier)
                return &input;
        }
        return nullptr;
    }
    // Outputs and inputs share one identifier space, so a fresh one is above every one in use.
    uint32_t FreshIdentifier() const
    {
        // Starting from zero makes the first identifier of an empty linker 1. With 3 and 7 on
        // nodes, 9 on a shuffle and 12 on an input, the result is 13.
        uint32_t highest = 0;
        for (const KitNode& node : nodes)
            highest = std::max(highest, node.identifier);
        for (const KitOutput& output : shuffled)
            highest = std::max(highest, output.identifier);
        for (const KitInput& input : inputs)
            highest = std::max(highest, input.identifier);
        return highest + 1;
    }
};

struct ProceduralKitContext
{
    int handleCount = 0;
};

// A parsed copy of a linked binary, with its own input values. ProceduralKitCreateHandle checks it
// once, and rendering depends on those checks instead of repeating them.
struct ProceduralKitHandle
{
    std::vector<KitNode> nodes;
    std::vector<KitOutput> outputs;
    std::vector<KitInput> inputs;
    // Indices into inputs of those that are not fixed, in binary order.
    std::vector<uint32_t> described;

    // Null when no node has the identifier; the first one wins if several do. Handle creation uses
    // this to refuse outputs whose sources are absent.
    const KitNode* FindNode(uint32_t identifier) const
    {
        for (const KitNode& node : nodes)
        {
            if (node.identifier == identifier)
                return &node;
        }
        return nullptr;
    }
    const KitInput* FindInput(uint32_t identifier) const
    {
        for (const KitInput& input : inputs)
        {
            if (input.identifier == identifier)
                return &input;
        }
        return nullptr;
    }
};

// Writes whatever it is given: limits and ranges are tested by ReadProceduralKitPackage, so a list
// with 65 outputs in one prototype is written but will not read back.
std::vector<uint8_t> WriteProceduralKitPackage(const std::vector<ProceduralKitPrototype>& prototypes)
{
    KitWriter writer;
    writer.Word(kPackageMagic);
    writer.Word(static_cast<uint32_t>(prototypes.size()));
    for (const ProceduralKitPrototype& prototype : prototypes)
    {
        writer.Word(static_cast<uint32_t>(prototype.name.size()));
        writer.Bytes(prototype.name.data(), prototype.name.size());
        writer.Word(static_cast<uint32_t>(prototype.outputs.size()));
        for (const ProceduralKitOutputDescription& output : prototype.outputs)
            WriteNode(writer, NodeFromDescription(output));
        writer.Word(static_cast<uint32_t>(prototype.inputs.size()));
        for (const ProceduralKitPackageInput& input : prototype.inputs)
        {
            writer.Word(input.identifier);
            writer.Word(input.kitType);
            for (float component : input.value)
                writer.Float(component);
        }
    }
    // Result returns a reference to a member, so without the move the whole buffer would be
    // copied.
    return std::move(writer.Result());
}

// On failure the list may still hold the prototypes read before the bad one, so callers must go by
// the result and not by the list.
bool ReadProceduralKitPackage(const void* data, size_t size, std::vector<ProceduralKitPrototype>& prototypes)
{
    prototypes.clear();
    KitReader reader(data, size);
    uint32_t magic = 0;
    uint32_t prototypeCount = 0;
    // The 12 bytes are the smallest prototype possible: an empty name and no outputs or inputs
    // still take three count words.
    if (!reader.Word(magic) || magic != kPackageMagic || !reader.Count(prototypeCount, kMaxPrototypes, 12))
        return false;
    for (uint32_t index = 0; index < prototypeCount; ++index)
    {
        ProceduralKitPrototype prototype;
        uint32_t nameLength = 0;
        if (!reader.Count(nameLength, kMaxNameLength, 1))
            return false;
        prototype.name.resize(nameLength);
        if (!reader.Bytes(reinterpret_cast<uint8_t*>(prototype.name.data()), nameLength))
            return false;
        uint32_t outputCount = 0;
        if (!reader.Count(outputCount, kMaxNodesPerPrototype, kNodeBytes))
            return false;
        for (uint32_t output = 0; output < outputCount; ++output)
        {
            KitNode node;
            if (!ReadNode(reader, node))
                return false;
            prototype.outputs.push_back(DescriptionFromNode(node));
        }
        uint32_t inputCount = 0;
        if (!reader.Count(inputCount, kMaxInputsPerPrototype, 24))
            return false;
        prototype.inputs.resize(inputCount);
        for (ProceduralKitPackageInput& input : prototype.inputs)
        {
            if (!ReadPackageInput(reader, input))
                return false;
        }
        prototypes.push_back(std::move(prototype));
    }
    // Bytes left over after the last prototype make the whole package invalid.
    return reader.AtEnd();
}

// The version must match exactly; there is no range of accepted versions. The last parameter is
// ignored.
int ProceduralKitCreateLinkerContext(ProceduralKitLinkerContext** context, uint32_t version, uint32_t)
{
    if (context == nullptr || version != kProceduralKitVersion)
        return kProceduralKitInvalidArgument;
    *context = new ProceduralKitLinkerContext();
    return kProceduralKitOK;
}

int ProceduralKitSetLinkerCallback(ProceduralKitLinkerContext* context, int kind,
                                   ProceduralKitCollisionFunction callback)
{
    if (context == nullptr || kind != kProceduralKitCollisionCallback)
        return kProceduralKitInvalidArgument;
    // Null is accepted and turns reporting off, since ProceduralKitPushPackage tests the callback
    // before each call.
    context->callback = callback;
    return kProceduralKitOK;
}

// The linker borrows the context and does not free it on release. Refusing null here is what lets
// ProceduralKitPushPackage follow the pointer unchecked.
int ProceduralKitCreateLinker(ProceduralKitLinker** linker, ProceduralKitLinkerContext* context)
{
    if (linker == nullptr || context == nullptr)
        return kProceduralKitInvalidArgument;
    *linker = new ProceduralKitLinker();
    (*linker)->context = context;
    return kProceduralKitOK;
}

// Every graph of the package joins the link; identifiers already in use are renamed and the
// callback hears of each renaming, inputs first so that colour nodes follow their input.
int ProceduralKitPushPackage(ProceduralKitLinker* linker, const void* data, size_t size)
{
    if (linker == nullptr)
        return kProceduralKitInvalidArgument;
    std::vector<ProceduralKitPrototype> prototypes;
    // The package is parsed in full before the linker is touched, so invalid data leaves earlier
    // pushes as they were.
    if (!ReadProceduralKitPackage(data, size, prototypes))
        return kProceduralKitInvalidData;
    const ProceduralKitCollisionFunction callback = linker->context->callback;
    for (const ProceduralKitPrototype& prototype : prototypes)
    {
        // Kept per prototype, so a node follows only the renamings of its own graph's inputs and
        // not those of another graph in the same package.
        std::vector<std::pair<uint32_t, uint32_t>> renamedInputs;
        for (const ProceduralKitPackageInput& packageInput : prototype.inputs)
        {
            KitInput input;
            input.identifier = packageInput.identifier;
            input.kitType = packageInput.kitType;
            std::memcpy(input.value, packageInput.value, sizeof(input.value));
            // Inputs already added from this same package count too, so two graphs that both use
            // input 5 end up with separate inputs.
            if (linker->FindInput(input.identifier) != nullptr)
            {
                const uint32_t renamed = linker->FreshIdentifier();
                renamedInputs.emplace_back(input.identifier, renamed);
                // The callback runs during the push, before the renamed entry is in the linker, so
                // it can record the new number but should not expect to find it there yet.
                if (callback != nullptr)
                    callback(kProceduralKitCollisionInput, input.identifier, renamed);
                input.identifier = renamed;
            }
            linker->inputs.push_back(input);
        }
        for (const ProceduralKitOutputDescription& description : prototype.outputs)
        {
            KitNode node = NodeFromDescription(description);
            for (const auto& [old, renamed] : renamedInputs)
            {
                if (node.input == old)
                {
                    node.input = renamed;
                    // One renaming per node. Suppose the linker holds input 5 and its highest
                    // identifier is 8, and a graph brings inputs 5 and 9: 5 becomes 9, then 9
                    // becomes 10. A node reading 5 must stop at 9; going on would match the second
                    // pair and move it to 10.
                    break;
                }
            }
            // Tested against shuffles as well as nodes, so pushing a package after a shuffle
            // cannot take over the shuffle's identifier.
            if (linker->HasOutputIdentifier(node.identifier))
            {
                const uint32_t renamed = linker->FreshIdentifier();
                if (callback != nullptr)
                    callback(kProceduralKitCollisionOutput, node.identifier, renamed);
                node.identifier = renamed;
            }
            linker->nodes.push_back(node);
        }
    }
    return kProceduralKitOK;
}

// Adds an output whose four bytes are each taken from a channel of some node. All checks come
// before the linker is changed, so a refused call adds nothing and leaves newIdentifier unwritten.
// The unnamed mode parameter has no effect.
int ProceduralKitShuffleOutput(ProceduralKitLinker* linker, uint32_t* newIdentifier, int formatCode, int mipCount,
                               int, const ProceduralKitChannelMap* map)
{
    if (linker == nullptr || newIdentifier == nullptr || map == nullptr || mipCount < 0)
        return kProceduralKitInvalidArgument;
    if (formatCode != kProceduralKitFormatRGBA)
        return kProceduralKitUnsupportedFormat;
    for (const ProceduralKitChannel& channel : map->channels)
    {
        // Only nodes qualify as sources, so a shuffle cannot be built on another shuffle. All four
        // entries need a valid source, even one whose byte the caller does not care about.
        const bool isNode = std::any_of(linker->nodes.begin(), linker->nodes.end(),
                                        [&](const KitNode& node) { return node.identifier == channel.output; });
        if (!isNode)
            return kProceduralKitUnknownIdentifier;
        if (channel.channel > 3)
            return kProceduralKitInvalidArgument;
    }
    KitOutput output;
    output.identifier = linker->FreshIdentifier();
    output.formatCode = static_cast<uint32_t>(formatCode);
    output.mipCount = static_cast<uint32_t>(mipCount);
    output.map = *map;
    linker->shuffled.push_back(output);
    *newIdentifier = output.identifier;
    return kProceduralKitOK;
}

// Takes the identifier as it stands in the linker, so after a collision the caller needs the
// renamed one from the callback. Calling again replaces the earlier constant.
int ProceduralKitSetConstantInput(ProceduralKitLinker* linker, uint32_t identifier, const int32_t values[4])
{
    if (linker == nullptr || values == nullptr)
        return kProceduralKitInvalidArgument;
    KitInput* input = linker->FindInput(identifier);
    if (input == nullptr)
        return kProceduralKitUnknownIdentifier;
    input->fixed = 1;
    std::memcpy(input->fixedValue, values, sizeof(input->fixedValue));
    return kProceduralKitOK;
}

// Selections add up in call order, which becomes the order of outputs in the binary. Unselecting
// clears them all and ignores the identifier.
int ProceduralKitSelectOutputs(ProceduralKitLinker* linker, int mode, uint32_t identifier)
{
    if (linker == nullptr)
        return kProceduralKitInvalidArgument;
    if (mode == kProceduralKitUnselectAll)
    {
        linker->selected.clear();
        return kProceduralKitOK;
    }
    if (mode != kProceduralKitSelect)
        return kProceduralKitInvalidArgument;
    if (!linker->HasOutputIdentifier(identifier))
        return kProceduralKitUnknownIdentifier;
    // Selecting the same output twice succeeds but is recorded once, so it is not written twice.
    if (std::find(linker->selected.begin(), linker->selected.end(), identifier) == linker->selected.end())
        linker->selected.push_back(identifier);
    return kProceduralKitOK;
}

int ProceduralKitLink(ProceduralKitLinker* linker, const void** binary, size_t* size)
{
    if (linker == nullptr || binary == nullptr || size == nullptr)
        return kProceduralKitInvalidArgument;
    KitWriter writer;
    writer.Word(kLinkedMagic);
    // All nodes are written, selected or not, because channel entries name their sources by
    // identifier and a handle refuses an output whose source is absent.
    writer.Word(static_cast<uint32_t>(linker->nodes.size()));
    for (const KitNode& node : linker->nodes)
        WriteNode(writer, node);
    // The selected outputs, and the shuffles built from them: a shuffle stands for the output
    // it rearranges.
    std::vector<uint32_t> linked = linker->selected;
    for (const KitOutput& shuffled : linker->shuffled)
    {
        // One selected source among the four channels is enough. With node 2 selected and shuffle
        // 9 drawing on nodes 2 and 3, the outputs are 2 and then 9.
        const bool fromSelected = std::any_of(std::begin(shuffled.map.channels), std::end(shuffled.map.channels),
                                              [&](const ProceduralKitChannel& channel) {
                                                  return std::find(linker->selected.begin(), linker->selected.end(),
                                                                   channel.output) != linker->selected.end();
                                              });
        // The shuffle may have been selected by its own identifier as well, in which case it is
        // already listed and keeps its earlier place.
        if (fromSelected && std::find(linked.begin(), linked.end(), shuffled.identifier) == linked.end())
            linked.push_back(shuffled.identifier);
    }
    writer.Word(static_cast<uint32_t>(linked.size()));
    for (uint32_t identifier : linked)
    {
        KitOutput output;
        auto shuffled = std::find_if(linker->shuffled.begin(), linker->shuffled.end(),
                                     [identifier](const KitOutput& entry) { return entry.identifier == identifier; });
        if (shuffled != linker->shuffled.end())
        {
            output = *shuffled;
        }
        else
        {
            // A graph output selected as it is: its own four channels.
            output.identifier = identifier;
            // Maps byte n to channel n of the node itself, so rendering needs no separate path for
            // plain outputs. The scale flag stays zero, so the 1 and 0 here are not applied.
            for (uint32_t channel = 0; channel < 4; ++channel)
                output.map.channels[channel] = ProceduralKitChannel{identifier, channel, 1.0f, 0.0f};
        }
        writer.Word(output.identifier);
        writer.Word(output.formatCode);
        writer.Word(output.mipCount);
        for (const ProceduralKitChannel& channel : output.map.channels)
        {
            writer.Word(channel.output);
            writer.Word(channel.channel);
            writer.Float(channel.scale);
            writer.Float(channel.bias);
        }
        writer.Word(output.map.useScaleAndBias);
    }
    writer.Word(static_cast<uint32_t>(linker->inputs.size()));
    for (const KitInput& input : linker->inputs)
    {
        writer.Word(input.identifier);
        writer.Word(input.kitType);
        for (float component : input.value)
            writer.Float(component);
        writer.Word(input.fixed);
        // The cast keeps the bits of negative values, and handle creation casts them back.
        for (int32_t component : input.fixedValue)
            writer.Word(static_cast<uint32_t>(component));
    }
    // The linker owns the bytes behind the returned pointer. Linking again replaces them, so a
    // pointer from an earlier link must not be used after that.
    linker->binary = std::move(writer.Result());
    *binary = linker->binary.data();
    *size = linker->binary.size();
    return kProceduralKitOK;
}

// Also frees the binary that ProceduralKitLink handed out. Null is harmless, as it is for the
// other release calls, because deleting a null pointer does nothing.
int ProceduralKitReleaseLinker(ProceduralKitLinker* linker)
{
    delete linker;
    return kProceduralKitOK;
}

int ProceduralKitReleaseLinkerContext(ProceduralKitLinkerContext* context)
{
    delete context;
    return kProceduralKitOK;
}

int ProceduralKitCreateContext(ProceduralKitContext** context)
{
    if (context == nullptr)
        return kProceduralKitInvalidArgument;
    *context = new ProceduralKitContext();
    return kProceduralKitOK;
}

int ProceduralKitReleaseContext(ProceduralKitContext* context)
{
    delete context;
    return kProceduralKitOK;
}

// Parses and checks a linked binary in the order it was written: nodes, outputs, inputs. Nodes
// have to come first because each output's sources are looked up among them.
int ProceduralKitCreateHandle(ProceduralKitHandle** handle, ProceduralKitContext* context, const void* binary,
                              size_t size, void*)
{
    if (handle == nullptr || context == nullptr)
        return kProceduralKitInvalidArgument;
    *handle = nullptr;
    // Owned locally until every check has passed, so each early return frees the partial handle
    // while the caller's pointer stays null.
    auto made = std::make_unique<ProceduralKitHandle>();
    KitReader reader(binary, size);
    uint32_t magic = 0;
    uint32_t count = 0;
    if (!reader.Word(magic) || magic != kLinkedMagic || !reader.Count(count, UINT32_MAX, kNodeBytes))
        return kProceduralKitInvalidData;
    made->nodes.resize(count);
    for (KitNode& node : made->nodes)
    {
        if (!ReadNode(reader, node))
            return kProceduralKitInvalidData;
    }
    if (!reader.Count(count, UINT32_MAX, kOutputBytes))
        return kProceduralKitInvalidData;
    made->outputs.resize(count);
    for (KitOutput& output : made->outputs)
    {
        // The results of these reads are not tested because Count has already confirmed 80 bytes
        // for every output.
        reader.Word(output.identifier);
        reader.Word(output.formatCode);
        reader.Word(output.mipCount);
        for (ProceduralKitChannel& channel : output.map.channels)
        {
            reader.Word(channel.output);
            reader.Word(channel.channel);
            reader.Float(channel.scale);
            reader.Float(channel.bias);
            // Rendering depends on both tests: it follows the node pointer without a null check
            // and uses the channel number as an index into a four-byte colour.
            if (made->FindNode(channel.output) == nullptr || channel.channel > 3)
                return kProceduralKitInvalidData;
        }
        reader.Word(output.map.useScaleAndBias);
        if (output.formatCode != kProceduralKitFormatRGBA)
            return kProceduralKitInvalidData;
    }
    if (!reader.Count(count, UINT32_MAX, kInputBytes))
        return kProceduralKitInvalidData;
    made->inputs.resize(count);
    for (KitInput& input : made->inputs)
    {
        reader.Word(input.identifier);
        reader.Word(input.kitType);
        for (float& component : input.value)
            reader.Float(component);
        reader.Word(input.fixed);
        for (int32_t& component : input.fixedValue)
        {
            uint32_t word = 0;
            reader.Word(word);
            component = static_cast<int32_t>(word);
        }
        if (input.kitType > kMaxKitType || input.fixed > 1)
            return kProceduralKitInvalidData;
        // Constants arrive as whole numbers and replace the default as floats. Since 1.0 is full
        // intensity, the fixed values 1, 0, 0, 1 give the bytes 255, 0, 0, 255.
        if (input.fixed != 0)
        {
            for (int component = 0; component < 4; ++component)
                input.value[component] = static_cast<float>(input.fixedValue[component]);
        }
    }
    if (!reader.AtEnd())
        return kProceduralKitInvalidData;
    // Callers number the open inputs only. If the first of three inputs is fixed, described holds
    // 1 and 2, and index 0 reaches the second input.
    for (uint32_t index = 0; index < made->inputs.size(); ++index)
    {
        if (made->inputs[index].fixed == 0)
            made->described.push_back(index);
    }
    ++context->handleCount;
    *handle = made.release();
    return kProceduralKitOK;
}

int ProceduralKitGetInputDescription(const ProceduralKitHandle* handle, uint32_t index,
                                     ProceduralKitInputDescription* description)
{
    if (handle == nullptr || description == nullptr)
        return kProceduralKitInvalidArgument;
    if (index >= handle->described.size())
        return kProceduralKitIndexOutOfRange;
    const KitInput& input = handle->inputs[handle->described[index]];
    description->identifier = input.identifier;
    description->kitType = input.kitType;
    return kProceduralKitOK;
}

// The index is the one ProceduralKitGetInputDescription takes, not a position among all inputs, so
// fixed inputs cannot be reached. The four floats are copied and used by later renders.
int ProceduralKitSetInput(ProceduralKitHandle* handle, uint32_t index, const float value[4])
{
    if (handle == nullptr || value == nullptr)
        return kProceduralKitInvalidArgument;
    if (index >= handle->described.size())
        return kProceduralKitIndexOutOfRange;
    std::memcpy(handle->inputs[handle->described[index]].value, value, sizeof(float) * 4);
    return kProceduralKitOK;
}

int ProceduralKitGetOutputCount(const ProceduralKitHandle* handle, uint32_t* count)
{
    if (handle == nullptr || count == nullptr)
        return kProceduralKitInvalidArgument;
    *count = static_cast<uint32_t>(handle->outputs.size());
    return kProceduralKitOK;
}

namespace
{
// One node's RGBA at a pixel.
void NodeColour(const ProceduralKitHandle& handle, const KitNode& node, int x, int y, uint8_t colour[4])
{
    if (node.generator == kProceduralKitCheckerGenerator)
    {
        // Cells are counted in rendered pixels, so a larger render shows more cells, not bigger
        // ones. With a cell of 8, pixel (9, 3) has 1 + 0, which is odd, and takes colour B; pixel
        // (9, 9) has 1 + 1 and takes colour A. The 64-bit cast keeps large cell values positive.
        const bool odd = ((x / static_cast<int64_t>(node.cell)) + (y / static_cast<int64_t>(node.cell))) & 1;
        std::memcpy(colour, odd ? node.colourB : node.colourA, 4);
        return;
    }
    const KitInput* input = handle.FindInput(node.input);
    for (int channel = 0; channel < 4; ++channel)
        colour[channel] = input != nullptr ? ClampToByte(input->value[channel] * 255.0f) : 0;
}
}

// Each pixel is computed from the handle's current input values with nothing cached, so an input
// change shows in the next render. The caller supplies the whole buffer, and nothing is written to
// it when the call is refused.
int ProceduralKitRenderOutput(const ProceduralKitHandle* handle, uint32_t identifier, int width, int height,
                              uint8_t* pixels)
{
    if (handle == nullptr || pixels == nullptr || width < 1 || height < 1 || width > kMaxRenderSide ||
        height > kMaxRenderSide)
        return kProceduralKitInvalidArgument;
    const KitOutput* output = nullptr;
    for (const KitOutput& candidate : handle->outputs)
    {
        // The loop runs on after a match, so if two outputs share an identifier the later one is
        // rendered.
        if (candidate.identifier == identifier)
            output = &candidate;
    }
    if (output == nullptr)
        return kProceduralKitUnknownIdentifier;
    const KitNode* sources[4];
    // Looked up once per channel instead of once per pixel. None can be null, since handle
    // creation refused outputs with unknown sources.
    for (int channel = 0; channel < 4; ++channel)
        sources[channel] = handle->FindNode(output->map.channels[channel].output);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Rows are packed with no padding, starting with y = 0. At width 4, pixel (1, 2)
            // starts at byte (2 * 4 + 1) * 4 = 36.
            uint8_t* pixel = pixels + (static_cast<size_t>(y) * width + x) * 4;
            for (int channel = 0; channel < 4; ++channel)
            {
                const ProceduralKitChannel& entry = output->map.channels[channel];
                uint8_t colour[4];
                NodeColour(*handle, *sources[channel], x, y, colour);
                const uint8_t value = colour[entry.channel];
                // Scale works on the 0 to 255 byte, while bias is a fraction of full range. A byte
                // of 100 with scale 0.5 and bias 0.25 gives 50 + 63.75, rounded to 114; scale -1
                // with bias 1 inverts the channel.
                pixel[channel] = output->map.useScaleAndBias != 0
                                     ? ClampToByte(value * entry.scale + entry.bias * 255.0f)
                                     : value;
            }
        }
    }
    return kProceduralKitOK;
}

int ProceduralKitReleaseHandle(ProceduralKitHandle* handle)
{
    delete handle;
    return kProceduralKitOK;
}
