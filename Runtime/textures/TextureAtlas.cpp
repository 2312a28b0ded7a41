/*
 * Packs many textures into one atlas and reports where each ended up as a rectangle in 0 to 1
 * coordinates. PackTexturesIntoAtlas drops null entries, merges repeated pointers and hands the
 * distinct textures to PackDistinctTextures. That function limits their sizes, chooses a
 * compressed or uncompressed atlas and places the textures in a tree of AtlasNode rectangles,
 * growing the atlas and then shrinking the textures until all fit. Only then is the atlas
 * initialised and cleared, and the pixels are copied block by block or blitted. The nodes belong
 * to the tree's root, so they are usable only while it lives and is not reset.
 */
#include "Runtime/textures/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"

namespace texture_atlas
{
enum CompressedAtlasMode
{
    kAtlasUncompressed,
    kAtlasDXT1,
    kAtlasDXT5,
};

// Bounds the retries at the maximum atlas size, because textures with a side under 5 no longer
// shrink and may never fit.
constexpr int kMaxShrinkSteps = 100;

// Returns the value itself when it is already a power of two: 300 gives 512, 512 gives 512, and 0
// or less gives 1.
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
        result <<= 1;
    return result;
}

// Adding 3 and clearing the two low bits moves 29 to 32 and leaves 32 as it is.
int RoundUpToMultipleOf4(int value)
{
    return (value + 3) & ~3;
}

// Size a texture will have in the atlas, without padding. It starts as the texture's own size and
// may be reduced to fit.
struct PackedSize
{
    int width;
    int height;
};

// The blocks of a texture at its node, level by level while the position stays block-aligned.
void CopyCompressedTexture(Texture2D& atlas, const Texture2D& texture, const AtlasNode& node, int blockBytes)
{
    const uint8_t* source = texture.GetRawImageData();
    if (source == nullptr)
    {
        LogError(FormatString("Could not read texture data for texture '%s'. Make sure that Read/Write access is "
                              "enabled in the texture importer advanced settings\n",
                              texture.GetName()));
        return;
    }
    uint8_t* destination = atlas.GetRawImageData();
    const int atlasFormat = atlas.GetTextureFormat();
    const int sourceFormat = texture.GetTextureFormat();
    // Stops at the shorter of the two chains, as both pointers advance one level at a time.
    const int levels = std::min(texture.CountDataMipmaps(), atlas.CountDataMipmaps());
    int x = static_cast<int>(node.x), y = static_cast<int>(node.y);
    int nodeWidth = static_cast<int>(node.width), nodeHeight = static_cast<int>(node.height);
    int atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    int sourceWidth = texture.GetDataWidth(), sourceHeight = texture.GetDataHeight();
    for (int level = 0; level < levels; ++level)
    {
        const int blocksPerRow = atlasWidth / 4;
        // Positions are counted in 4x4 blocks. At x 16, y 8 in a 64 wide atlas with 8-byte blocks,
        // the offset is (2 * 16 + 4) * 8 = 288 bytes.
        uint8_t* block = destination + (static_cast<size_t>(y / 4) * blocksPerRow + x / 4) * blockBytes;
        // PackDistinctTextures picks a compressed atlas only when all sources are DXT1 or DXT5,
        // and DXT5 as soon as one is. The formats can thus differ only for a DXT1 source in a DXT5
        // atlas.
        if (sourceFormat == atlasFormat)
            CopyCompressedBlocksPadded(atlasFormat, source, sourceWidth, sourceHeight, block, atlasWidth, atlasHeight,
                                       false);
        else
            ConvertDXT1BlocksToDXT5(source, sourceWidth, sourceHeight, block, atlasWidth);

        // The next level is written only if the halved position still falls on a block edge and
        // the halved node holds a whole block. A 16x16 node at x 8, y 0 gets levels 0 and 1; at
        // level 1 x is 4, its half is 2, and the loop ends.
        if ((x / 2) % 4 != 0 || (y / 2) % 4 != 0 || nodeWidth < 8 || nodeHeight < 8)
            break;
        // Both pointers must advance by the current level's size, so this comes before the sides
        // are halved.
        destination += CalculateImageSize(atlasWidth, atlasHeight, atlasFormat);
        source += CalculateImageSize(sourceWidth, sourceHeight, sourceFormat);
        x /= 2;
        y /= 2;
        nodeWidth /= 2;
        nodeHeight /= 2;
        // A block covers 4x4 pixels, so smaller levels still occupy one whole block per side.
        atlasWidth = std::max(atlasWidth / 2, 4);
        atlasHeight = std::max(atlasHeight / 2, 4);
        sourceWidth = std::max(sourceWidth / 2, 4);
        sourceHeight = std::max(sourceHeight / 2, 4);
    }
}

void BlitTexture(Texture2D& atlas, const Texture2D& texture, const AtlasNode& node, PackedSize packed, int padding,
                 ImageBuffer& scratch)
{
    int x = static_cast<int>(node.x), y = static_cast<int>(node.y);
    // A node may be up to twice the padding larger than its texture. Taking the padding off and
    // capping at the packed size keeps the image at the size reported in its rectangle: a 68 wide
    // node with padding 2 and a 64 wide texture gives 64.
    int width = std::min(std::max(static_cast<int>(node.width) - padding, 1), packed.width);
    int height = std::min(std::max(static_cast<int>(node.height) - padding, 1), packed.height);
    int levelWidth = packed.width, levelHeight = packed.height;
    const int levels = std::min(texture.CountDataMipmaps(), atlas.CountDataMipmaps());
    for (int level = 0; level < levels; ++level)
    {
        ImageView atlasLevel;
        if (atlas.GetWritableImageView(atlasLevel, 0, level))
        {
            ImageView destination = atlasLevel.GetSubView(x, y, width, height);
            ImageView source;
            bool haveSource = texture.GetImageView(source, 0, level);
            // When the level cannot be viewed directly, the texture is extracted into an RGBA32
            // scratch image of this level's size. The buffer is shared between calls and resized
            // for each use.
            if (!haveSource)
            {
                scratch.Reinit(levelWidth, levelHeight, kTexFormatRGBA32, false);
                haveSource = texture.ExtractImage(scratch, 0);
                source = scratch;
            }
            if (haveSource)
            {
                // Filtering is needed only when the texture was shrunk to fit or the sizes differ
                // for another reason; equal sizes are copied pixel for pixel.
                const bool sameSize =
                    destination.GetWidth() == source.GetWidth() && destination.GetHeight() == source.GetHeight();
                destination.BlitImage(source, sameSize ? kBlitFilterNone : kBlitFilterBilinear);
            }
        }
        // Position and size are halved even when a level was skipped, so they stay in step with
        // the level number.
        x /= 2;
        y /= 2;
        width /= 2;
        height /= 2;
        levelWidth = std::max(levelWidth / 2, 1);
        levelHeight = std::max(levelHeight / 2, 1);
    }
}
}

// Drops both children and marks the node free, but keeps its rectangle. Pointers to nodes handed
// out by an earlier Insert are invalid afterwards.
void AtlasNode::Reset()
{
    delete children[0];
    delete children[1];
    children[0] = children[1] = nullptr;
    taken = false;
}

// Finds a free rectangle for a w x h texture with padding p, splitting larger nodes, and returns
// the node or null if nothing fits. In an empty 64x64 root, a 16x16 texture without padding first
// cuts off a 64x16 strip and then a 16x16 node from it, leaving 64x48 and 48x16 for later
// textures.
AtlasNode* AtlasNode::Insert(bool blockAligned, float w, float h, float p)
{
    int stepX = static_cast<int>(w + p);
    int stepY = static_cast<int>(h + p);
    if (blockAligned)
    {
        stepX = texture_atlas::RoundUpToMultipleOf4(stepX);
        stepY = texture_atlas::RoundUpToMultipleOf4(stepY);
    }
    // Walks down the first children, falling back to second children, without recursion.
    std::vector<AtlasNode*> pending{this};
    while (!pending.empty())
    {
        AtlasNode* node = pending.back();
        pending.pop_back();
        // A node with children is no longer a candidate itself. The second child is pushed first
        // so that the first is popped, and tried, before it.
        if (node->children[0] != nullptr)
        {
            pending.push_back(node->children[1]);
            pending.push_back(node->children[0]);
            continue;
        }
        // The half pixel of tolerance absorbs rounding in the float sizes.
        if (node->taken || node->width - p + 0.5f < w || node->height - p + 0.5f < h)
            continue;
        const float slackX = node->width - w, slackY = node->height - h;
        // A node close enough in size is taken whole rather than split into slivers too narrow to
        // use. In block-aligned mode leftovers under 4 pixels count as close, since no block fits
        // in them.
        if ((slackX <= 2.0f * p && slackY <= 2.0f * p) || (blockAligned && slackX < 4.0f && slackY < 4.0f))
        {
            node->taken = true;
            return node;
        }
        AtlasNode* first = new AtlasNode;
        AtlasNode* second = new AtlasNode;
        // Cuts across the direction with more room to spare, so the larger remainder stays in one
        // piece. On a tie the cut separates lower and upper parts.
        if (slackX > slackY)
        {
            first->SetRect(node->x, node->y, w + p, node->height);
            // The second child starts at the rounded step, which keeps its origin on a block edge:
            // width 29 with padding 2 makes the first child 31 wide and starts the second 32
            // further on.
            second->SetRect(node->x + static_cast<float>(stepX), node->y, node->width - static_cast<float>(stepX),
                            node->height);
        }
        else
        {
            first->SetRect(node->x, node->y, node->width, h + p);
            second->SetRect(node->x, node->y + static_cast<float>(stepY), node->width,
                            node->height - static_cast<float>(stepY));
        }
        node->children[0] = first;
        node->children[1] = second;
        // Insertion continues in the first child only.
        pending.push_back(first);
    }
    return nullptr;
}

// Expects non-null, distinct textures and a count above 0. Rectangles are written before the atlas
// is initialised, so outRects may already be filled when false is returned.
bool PackDistinctTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures,
                          Rectf* outRects, int padding, int initOptions)
{
    using namespace texture_atlas;
    maximumSize = std::max(maximumSize, 8);
    std::vector<PackedSize> sizes(static_cast<size_t>(count));
    CompressedAtlasMode mode = kAtlasDXT1;
    bool all4444 = true;
    bool anyMips = false, anyWithoutMips = false;
    for (int i = 0; i < count; ++i)
    {
        const Texture2D& texture = *textures[i];
        PackedSize& size = sizes[static_cast<size_t>(i)];
        size = {texture.GetDataWidth(), texture.GetDataHeight()};
        bool resized = false;
        // Each side is halved on its own until it is within the limit, so proportions can change:
        // 4096x512 with a maximum of 1024 becomes 1024x512.
        for (int* side : {&size.width, &size.height})
        {
            if (*side <= maximumSize || *side < 5)
                continue;
            int before;
            do
            {
                before = *side;
                *side /= 2;
                resized = true;
            } while (*side > maximumSize && before > 9);
        }
        const int format = texture.GetTextureFormat();
        // Blocks are copied at their original size, so a resized texture rules out compression.
        // Once uncompressed is chosen, no later texture can change it back.
        if (resized)
            mode = kAtlasUncompressed;
        else if (format == kTexFormatDXT5)
            mode = mode == kAtlasUncompressed ? kAtlasUncompressed : kAtlasDXT5;
        else if (format != kTexFormatDXT1)
            mode = kAtlasUncompressed;
        all4444 = all4444 && (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444);
        (texture.HasMipMap() ? anyMips : anyWithoutMips) = true;
    }
    // A compressed atlas takes its lower levels only from its sources' blocks, so sources without
    // them would leave gaps. An uncompressed atlas can have its chain rebuilt.
    if (anyMips && anyWithoutMips)
        mode = kAtlasUncompressed;

    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const auto area = [&](int index) {
        return static_cast<int64_t>(sizes[static_cast<size_t>(index)].width) * sizes[static_cast<size_t>(index)].height;
    };
    // Largest first, since big textures are hard to place once the space has been cut up. Indices
    // are sorted rather than textures, so results still match the caller's order.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return area(a) > area(b); });

    int64_t total = 0;
    for (int i = 0; i < count; ++i)
        total += area(i);
    // The first guess is about square with just enough area. Three 256x256 textures total 196608,
    // whose root is about 443, giving width 512; 196608 / 512 is 384, giving height 512.
    int width = std::min(maximumSize, NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<float>(total)))));
    int height = std::min(maximumSize, NextPowerOfTwo(static_cast<int>(total / std::max(width, 1))));

    AtlasNode root;
    std::vector<AtlasNode*> placed(static_cast<size_t>(count), nullptr);
    int shrinkSteps = 0;
    for (;;)
    {
        // Every attempt starts from an empty tree. Pointers left in placed from the last attempt
        // are stale, but a successful pass overwrites all of them.
        root.Reset();
        root.SetRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        bool fits = true;
        for (int index : order)
        {
            const PackedSize& size = sizes[static_cast<size_t>(index)];
            placed[static_cast<size_t>(index)] =
                root.Insert(mode != kAtlasUncompressed, static_cast<float>(size.width), static_cast<float>(size.height),
                            static_cast<float>(padding));
            if (placed[static_cast<size_t>(index)] == nullptr)
            {
                fits = false;
                break;
            }
        }
        if (fits)
            break;
        // With no room left to grow, all textures shrink by a quarter and packing is retried at
        // the same atlas size. A width of 100 goes to 75, 56 and then 42.
        if (width == maximumSize && height == maximumSize)
        {
            for (PackedSize& size : sizes)
            {
                if (size.width >= 5 && size.height >= 5)
                {
                    size.width = size.width * 3 / 4;
                    size.height = size.height * 3 / 4;
                }
            }
            // Shrunken textures have to be resampled, which rules out copying their blocks.
            mode = kAtlasUncompressed;
            if (++shrinkSteps >= kMaxShrinkSteps)
                return false;
        }
        // Growth stops at the maximum even when it is no power of two, so the atlas never passes it.
        else if (width == maximumSize)
            height = std::min(height * 2, maximumSize);
        else if (height == maximumSize)
            width = std::min(width * 2, maximumSize);
        else if (width >= height)
            height = std::min(height * 2, maximumSize);
        else
            width = std::min(width * 2, maximumSize);
    }

    for (int i = 0; i < count; ++i)
    {
        const AtlasNode& node = *placed[static_cast<size_t>(i)];
        const PackedSize& size = sizes[static_cast<size_t>(i)];
        const float left = node.x / static_cast<float>(width);
        const float bottom = node.y / static_cast<float>(height);
        // Covers the packed size without the padding. A 128 wide texture at x 256 in a 512 wide
        // atlas gets left 0.5 and width 0.25.
        outRects[i] = Rectf{left, bottom, (node.x + static_cast<float>(size.width)) / static_cast<float>(width) - left,
                            (node.y + static_cast<float>(size.height)) / static_cast<float>(height) - bottom};
    }

    int format = kTexFormatARGB32;
    if (mode == kAtlasDXT1)
        format = kTexFormatDXT1;
    else if (mode == kAtlasDXT5)
        format = kTexFormatDXT5;
    else if (all4444)
    {
        // The 16-bit format is kept only if the device supports one of the two orders, with
        // ARGB4444 preferred; otherwise the atlas falls back to ARGB32.
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        format = caps.supportsTextureFormat[kTexFormatARGB4444]   ? kTexFormatARGB4444
                 : caps.supportsTextureFormat[kTexFormatRGBA4444] ? kTexFormatRGBA4444
                                                                  : kTexFormatARGB32;
    }
    // Keeping the previous buffer leaves freeing it to the caller: the device copy stays, the
    // old pixels go once the new ones are in place.
    uint8_t* previousPixels = atlas.GetRawImageData();
    if (!atlas.InitTexture(width, height, format, (anyMips ? kTextureInitMipMap : 0) | initOptions, 1))
        return false;
    // The pointer comparison keeps a buffer that the atlas still uses from being freed.
    if ((initOptions & kTextureInitKeepBuffer) != 0 && previousPixels != nullptr &&
        previousPixels != atlas.GetRawImageData())
        FreeWithLabel(previousPixels, atlas.GetImageDataLabel());
    // Copying writes only inside the nodes, so padding and unused areas keep the zeros set here.
    if (atlas.GetRawImageData() != nullptr)
        std::memset(atlas.GetRawImageData(), 0,
                    static_cast<size_t>(atlas.GetCompleteImageSize()) * static_cast<size_t>(atlas.GetImageCount()));

    if (mode != kAtlasUncompressed)
    {
        const int blockBytes = mode == kAtlasDXT1 ? 8 : 16;
        for (int index : order)
            CopyCompressedTexture(atlas, *textures[index], *placed[static_cast<size_t>(index)], blockBytes);
    }
    else
    {
        ImageBuffer scratch;
        for (int index : order)
            BlitTexture(atlas, *textures[index], *placed[static_cast<size_t>(index)], sizes[static_cast<size_t>(index)],
                        padding, scratch);
    }
    return true;
}

// Fills one rectangle per input entry, in input order. With upload false it stops after packing,
// so mipmaps are not rebuilt and makeNoLongerReadable has no effect.
bool PackTexturesIntoAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures,
                           Rectf* outRects, int padding, bool upload, bool makeNoLongerReadable)
{
    maximumSize = std::min(maximumSize, static_cast<int>(GetDeviceCapabilities().maxTextureSize));
    std::vector<Texture2D*> distinct;
    // Maps each input to its place in distinct, with -1 for null. Inputs A, null, B, A give
    // distinct A, B and slots 0, -1, 1, 0.
    std::vector<int> slots(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i)
    {
        if (textures[i] == nullptr)
        {
            outRects[i] = Rectf{};
            continue;
        }
        const auto found = std::find(distinct.begin(), distinct.end(), textures[i]);
        // For a new texture, found is the end of the list, so this is the index it receives from
        // the push_back below.
        slots[static_cast<size_t>(i)] = static_cast<int>(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(textures[i]);
    }
    // If every entry is null the atlas is not repacked, but the steps after this block still run
    // on it.
    if (!distinct.empty())
    {
        std::vector<Rectf> rects(distinct.size());
        if (!PackDistinctTextures(atlas, maximumSize, static_cast<int>(distinct.size()), distinct.data(), rects.data(),
                                  padding, upload ? 0 : kTextureInitKeepBuffer))
            return false;
        for (int i = 0; i < count; ++i)
        {
            if (slots[static_cast<size_t>(i)] >= 0)
                outRects[i] = rects[static_cast<size_t>(slots[static_cast<size_t>(i)])];
        }
    }
    if (!upload)
        return true;
    // Must follow packing, which fills level 0. Compressed atlases keep the levels copied from
    // their sources.
    if (!IsAnyCompressedTextureFormat(atlas.GetTextureFormat()))
        atlas.RebuildMipMap();
    if (makeNoLongerReadable)
    {
        // Both flags are set before AwakeFromLoad, so that call already runs with the final
        // readability.
        atlas.SetIsReadable(false);
        atlas.SetIsUnreloadable(false);
    }
    atlas.AwakeFromLoad(kAwakeDefault);
    return true;
}
