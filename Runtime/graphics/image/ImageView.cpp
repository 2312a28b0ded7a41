/*
 * Describes rectangles of pixels by size, row bytes, format and pointer, and packs those fields
 * into a BlitterImage for the blitter to do the pixel work. A null pointer marks a view that
 * cannot be used, so the operations test it before touching memory. ImageBuffer adds ownership to
 * the same fields: AllocateImagePixels supplies its block and Free returns it, while a plain view
 * only borrows its pointer and must not outlive the pixels. PadImage and CreateMipMap work in
 * memory that their caller provides.
 */
#include "Runtime/graphics/image/ImageView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/graphics/image/TextureFormat.h"

void ImageView::Set(int width, int height, int rowBytes, int format, void* data)
{
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    m_Format = format;
    // Size, row bytes and format are stored even when the data is refused, so a positive width
    // does not prove that there are pixels; test GetData instead. The row bytes are not checked
    // here.
    const bool usable = data != nullptr && width > 0 && height > 0 && IsPlainTextureFormat(format);
    m_Data = usable ? static_cast<uint8_t*>(data) : nullptr;
}

// The result shares this view's pixels, so a blit into it writes straight into them, although the
// method is const.
BlitterImage ImageView::ToBlitterImage() const
{
    BlitterImage image;
    image.width = m_Width;
    image.height = m_Height;
    image.pitch = m_RowBytes;
    image.format = GetBlitterVaderFormat(m_Format);
    image.pixels = m_Data;
    return image;
}

void ImageView::BlitImage(const ImageView& source, BlitFilter filter)
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    Blit(ToBlitterImage(), source.ToBlitterImage(), filter);
}

void ImageView::BlitImageAt(int x, int y, const ImageView& source)
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    BlitAt(ToBlitterImage(), x, y, source.ToBlitterImage());
}

void ImageView::FlipImageVertically()
{
    // The leading :: in the call below is needed: inside the class the plain name finds this
    // method, which takes no argument, and hides the blitter's function.
    if (m_Data == nullptr)
        return;
    ::FlipImageVertically(ToBlitterImage());
}

ImageView ImageView::GetSubView(int x, int y, int width, int height) const
{
    // A view without data gives back an empty one that keeps only the format.
    ImageView view;
    view.m_Format = m_Format;
    if (m_Data == nullptr)
        return view;
    // A start past the edge is pulled back to it, which leaves a size of 0 and so no data. In a
    // view 100 wide, x = 90 with width 20 gives 10 columns, while x = -5 with width 20 starts at 0
    // and keeps all 20.
    const int left = x >= 0 ? std::min(x, m_Width) : 0;
    const int top = std::clamp(y, 0, m_Height);
    // In 64 bits: a caller's size near the int limit would wrap left + width below the edge.
    view.m_Width = static_cast<int>(std::max<int64_t>(std::min<int64_t>(int64_t{left} + width, m_Width) - left, 0));
    view.m_Height = static_cast<int>(std::max<int64_t>(std::min<int64_t>(int64_t{top} + height, m_Height) - top, 0));
    // The parent's row bytes stay, because a step down in the sub-view still has to cross a whole
    // row of the parent.
    view.m_RowBytes = m_RowBytes;
    view.m_Data = view.m_Width > 0 && view.m_Height > 0
                      ? m_Data + static_cast<ptrdiff_t>(top) * m_RowBytes +
                            static_cast<ptrdiff_t>(left) * GetBytesFromTextureFormat(m_Format)
                      : nullptr;
    return view;
}

ImageBuffer::~ImageBuffer() { Free(); }

void ImageBuffer::Free()
{
    // The label has to match the one used in AllocateImagePixels. Clearing the pointer afterwards
    // makes a second call do nothing, as when the destructor runs after a Free; the size fields
    // are left alone.
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemNewDelete);
    m_Data = nullptr;
}

namespace
{
// Row bytes of a buffer, or 0 when they do not fit an int (2^28 ARGBFloat pixels wrap to 0):
// such a buffer gets no pixels rather than a block sized by the wrapped count.
int BufferRowBytes(int width, int format)
{
    // The product is formed in 64 bits so that the range test sees the true value: 2^27 ARGBFloat
    // pixels need 2^31 bytes, one more than an int holds, and yield 0.
    const int64_t bytes = int64_t{width} * GetBytesFromTextureFormat(format);
    return bytes <= INT32_MAX ? static_cast<int>(bytes) : 0;
}

uint8_t* AllocateImagePixels(int width, int height, int format, int rowBytes)
{
    // The row bytes test also catches the 0 with which BufferRowBytes reports a row that is too
    // long.
    if (width <= 0 || height <= 0 || rowBytes <= 0 || !IsPlainTextureFormat(format))
        return nullptr;
    const uint64_t bytes = static_cast<uint64_t>(rowBytes) * height + GetImagePaddingBytes();
    return static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, kMemNewDelete, 0, __FILE__, __LINE__));
}
} // namespace

void ImageBuffer::Init(int width, int height, int format)
{
    // The old block goes first, so old and new pixels are not held together and nothing of the old
    // image survives. If the allocation is refused, the buffer has the new size but no data.
    Free();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = BufferRowBytes(width, format);
    m_Data = AllocateImagePixels(width, height, format, m_RowBytes);
}

void ImageBuffer::Reinit(int width, int height, int format, bool exact)
{
    // Capacity is derived from the current size and format, not stored: 4 x 4 RGBA32 counts as 64
    // + 4 = 68 bytes, and so does 2 x 8, which therefore passes even the exact test. After a
    // shrink only the smaller size counts, so growing back allocates again.
    const int64_t oldCapacity =
        static_cast<int64_t>(m_Height) * m_RowBytes + GetBytesFromTextureFormat(m_Format);
    const int rowBytes = BufferRowBytes(width, format);
    const int64_t need = static_cast<int64_t>(height) * rowBytes + GetBytesFromTextureFormat(format);
    const bool keep = m_Data != nullptr && width > 0 && height > 0 && rowBytes > 0 && IsPlainTextureFormat(format) &&
                      (exact ? oldCapacity == need : oldCapacity >= need);
    if (!keep)
    {
        Init(width, height, format);
        return;
    }
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = rowBytes;
}

void ImageBuffer::ReformatFrom(const ImageView& source, int width, int height, int format, BlitFilter filter)
{
    const int rowBytes = BufferRowBytes(width, format);
    // The target is a plain view and owns nothing, so the new block must be handed to m_Data at
    // the end. When no block was allocated the blit does nothing and the buffer ends up without
    // pixels.
    ImageView target(width, height, rowBytes, format, AllocateImagePixels(width, height, format, rowBytes));
    target.BlitImage(source, filter);
    // Freeing has to wait until the blit is done, because the source may be a view of this very
    // buffer, as it is when Reformat calls.
    Free();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = rowBytes;
    m_Data = target.GetData();
}

void ImageBuffer::Reformat(int width, int height, int format, BlitFilter filter)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    // This copies the fields but not the pixels; self points into the old block and is stale once
    // ReformatFrom returns.
    const ImageView self = *this;
    ReformatFrom(self, width, height, format, filter);
}

void PadImage(const ImageView& view, int width, int height)
{
    uint8_t* data = view.GetData();
    const int viewWidth = view.GetWidth();
    const int viewHeight = view.GetHeight();
    // An empty rectangle has no last column or row to repeat, and one larger than the view would
    // be read outside it.
    if (data == nullptr || width < 1 || height < 1 || width > viewWidth || height > viewHeight)
        return;
    const int bytes = GetBytesFromTextureFormat(view.GetFormat());
    const int rowBytes = view.GetRowBytes();
    const auto vaderAt = [&](int x, int y) { return data + static_cast<ptrdiff_t>(y) * rowBytes + x * bytes; };
    // The right-hand strip is filled only beside the rectangle. In a 4 x 4 view with a 3 x 2
    // rectangle, column 3 of rows 0 and 1 repeats column 2.
    for (int y = 0; y < height; ++y)
        for (int x = width; x < viewWidth; ++x)
            std::memcpy(vaderAt(x, y), vaderAt(width - 1, y), bytes);
    // Sixteen bytes hold one vader of the widest plain format, ARGBFloat.
    uint8_t corner[16];
    std::memcpy(corner, vaderAt(width - 1, height - 1), bytes);
    for (int y = height; y < viewHeight; ++y)
    {
        // Rows below take the rectangle's last row and then its corner vader: in the same example
        // rows 2 and 3 copy columns 0 to 2 of row 1, and column 3 gets the vader at (2, 1).
        std::memcpy(vaderAt(0, y), vaderAt(0, height - 1), static_cast<size_t>(width) * bytes);
        for (int x = width; x < viewWidth; ++x)
            std::memcpy(vaderAt(x, y), corner, bytes);
    }
}

void CreateMipMap(uint8_t* data, int width, int height, int depth, int format)
{
    if (data == nullptr || !IsPlainTextureFormat(format))
        return;
    // The count includes level 0, so the loop makes one level fewer: 8 x 2 x 1 counts 4 levels and
    // writes 4 x 1, 2 x 1 and 1 x 1. The caller's memory must hold the whole chain.
    const int levels = CountMipLevels(width, height, depth);
    const int bytes = GetBytesFromTextureFormat(format);
    uint8_t* slice = nullptr;
    if (depth >= 2)
    {
        // One scratch slice serves the whole chain, since the first level made is the largest that
        // is written.
        const int firstWidth = std::max(width / 2, 1), firstHeight = std::max(height / 2, 1);
        slice = static_cast<uint8_t*>(AllocateWithLabel(
            static_cast<uint64_t>(bytes) * firstWidth * firstHeight + bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    }
    int w = width, h = height, d = depth;
    uint8_t* current = data;
    for (int level = 0; level + 1 < levels; ++level)
    {
        // Levels follow each other without gaps and rows without padding, so the next one starts
        // right after the last slice of this one.
        uint8_t* next = current + static_cast<ptrdiff_t>(bytes) * w * h * d;
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1), nd = std::max(d / 2, 1);
        const size_t currentSliceBytes = static_cast<size_t>(bytes) * w * h;
        const size_t nextSliceBytes = static_cast<size_t>(bytes) * nw * nh;
        if (d < 2)
        {
            ImageView(nw, nh, nw * bytes, format, next).BlitImage(ImageView(w, h, w * bytes, format, current),
                                                                 kBlitFilterBilinear);
        }
        else
        {
            // Slices 2j and 2j + 1 make slice j. With a depth of 5, two slices come from 0 to 3,
            // and slice 4 is not read.
            for (int j = 0; j < nd; ++j)
            {
                uint8_t* out = next + nextSliceBytes * j;
                ImageView(nw, nh, nw * bytes, format, out)
                    .BlitImage(ImageView(w, h, w * bytes, format, current + currentSliceBytes * (2 * j)),
                               kBlitFilterBilinear);
                ImageView(nw, nh, nw * bytes, format, slice)
                    .BlitImage(ImageView(w, h, w * bytes, format, current + currentSliceBytes * (2 * j + 1)),
                               kBlitFilterBilinear);
                for (size_t i = 0; i < nextSliceBytes; ++i)
                    out[i] = static_cast<uint8_t>((out[i] + slice[i]) >> 1);
            }
        }
        current = next;
        w = nw;
        h = nh;
        d = nd;
    }
    if (slice != nullptr)
        FreeWithLabel(slice, kMemTempAlloc);
}
