// Views of pixels in the plain texture formats (ImageView) and buffers that own them
// (ImageBuffer); every copy, conversion and scaling between them goes through the
// blitter. Also sub-views, padding by edge repetition and CPU mip-chain generation.
#pragma once

#include <cstdint>

#include "Runtime/graphics/blitter/Blitter.h"

class ImageView
{
public:
    ImageView() = default;
    ImageView(int width, int height, int rowBytes, int format, void* data) { Set(width, height, rowBytes, format, data); }

    // Keeps data only for a plain format and a positive size; a view without data is
    // valid and every operation on it does nothing.
    void Set(int width, int height, int rowBytes, int format, void* data);

    int GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetData() const { return m_Data; }

    // Filter None copies the overlapping top-left rectangle, converting the format.
    void BlitImage(const ImageView& source, BlitFilter filter = kBlitFilterNone);
    void BlitImageAt(int x, int y, const ImageView& source);
    void FlipImageVertically();
    // The rectangle clipped to this view; a negative x or y does not shorten the size.
    ImageView GetSubView(int x, int y, int width, int height) const;

    BlitterImage ToBlitterImage() const;

protected:
    int m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};

// Pixels under the NewDelete label, 16-byte aligned, with 16 padding bytes behind them.
class ImageBuffer : public ImageView
{
public:
    ImageBuffer() = default;
    ImageBuffer(int width, int height, int format) { Init(width, height, format); }
    ~ImageBuffer();
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    void Init(int width, int height, int format);
    // Keeps the block when it is large enough (or, with exact, exactly the size needed);
    // the contents are not converted.
    void Reinit(int width, int height, int format, bool exact);
    void ReformatFrom(const ImageView& source, int width, int height, int format, BlitFilter filter);
    void Reformat(int width, int height, int format, BlitFilter filter);

private:
    void Free();
};

// Fills the view beyond the width x height rectangle at its top left by repeating its
// last column and last row.
void PadImage(const ImageView& view, int width, int height);
// Builds the mip chain that follows level 0 at data; volumes average slice pairs.
void CreateMipMap(uint8_t* data, int width, int height, int depth, int format);
