/*
 * Turns the alpha of an image into outline polygons and, if asked, a triangle mesh. Alpha is
 * thresholded, grown by the extrude and written to a bit grid of pixel corners. Contours are
 * traced from a working copy of that grid one at a time and each is xor-filled away, so the holes
 * inside it turn up as set regions for later traces. Build must run before GetPaths and GetBounds,
 * which read the paths it leaves. GenerateSpriteOutline crops a texture, runs this and converts
 * the result to local units; BuildOutlinePaths runs it on the caller's pixels and keeps pixel
 * coordinates.
 */
#include "Runtime/textures/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/SpriteOutlinePath.h"
#include "Runtime/textures/SpriteTessellation.h"
#include "Runtime/textures/Texture2D.h"

namespace sprite_outline
{
// A grid of bits in 64-bit words, row-major; cells outside the grid read as clear and ignore
// writes.
class OutlineBitGrid
{
public:
    // Drops any earlier content: every cell starts clear. The word count is rounded up, so a 5 by
    // 5 grid (25 bits) takes (25 + 63) / 64 = 1 word, and a grid without cells takes none.
    void Init(int width, int height)
    {
        m_Width = width;
        m_Height = height;
        m_Words.assign((static_cast<size_t>(width) * static_cast<size_t>(height) + 63) / 64, 0);
    }
    bool Test(int x, int y) const
    {
        if (!Inside(x, y))
            return false;
        const size_t bit = Bit(x, y);
        return (m_Words[bit >> 6] >> (bit & 63)) & 1u;
    }
    void Set(int x, int y)
    {
        if (Inside(x, y))
            m_Words[Bit(x, y) >> 6] |= uint64_t(1) << (Bit(x, y) & 63);
    }
    void Toggle(int x, int y)
    {
        if (Inside(x, y))
            m_Words[Bit(x, y) >> 6] ^= uint64_t(1) << (Bit(x, y) & 63);
    }
    void Clear(int x, int y)
    {
        if (Inside(x, y))
            m_Words[Bit(x, y) >> 6] &= ~(uint64_t(1) << (Bit(x, y) & 63));
    }
    // The first set cell in row-major order.
    bool FindFirstSet(int& x, int& y) const
    {
        for (size_t word = 0; word < m_Words.size(); ++word)
        {
            // __builtin_ctzll is undefined for 0, so empty words have to be skipped before it is
            // called.
            if (m_Words[word] == 0)
                continue;
            // The lowest set bit of the first non-empty word has the smallest y, and within that
            // row the smallest x. In a grid 10 wide, bit 3 of word 1 is bit 67: x = 7, y = 6.
            // TraceNextContour relies on this order.
            const size_t bit = word * 64 + static_cast<size_t>(__builtin_ctzll(m_Words[word]));
            x = static_cast<int>(bit % static_cast<size_t>(m_Width));
            y = static_cast<int>(bit / static_cast<size_t>(m_Width));
            return true;
        }
        return false;
    }
    void BuildFromAlpha(const uint8_t* pixels, int width, int height, int threshold, int extrude);

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    // Only meaningful for cells that passed Inside: a negative coordinate would wrap to a huge
    // index. The caller splits the result into word (bit >> 6) and position in the word (bit &
    // 63).
    size_t Bit(int x, int y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * m_Width; }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint64_t> m_Words;
};

// City-block distance of every cell to the nearest set cell, in two sweeps.
void ComputeCityBlockDistances(const OutlineBitGrid& mask, int width, int height, std::vector<int>& distances)
{
    // Two cells are at most width + height - 2 steps apart, so this starting value loses to every
    // real distance in the minimums below.
    const int far = width + height;
    distances.assign(static_cast<size_t>(width) * height, far);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            int& cell = distances[static_cast<size_t>(y) * width + x];
            if (mask.Test(x, y))
                cell = 0;
            if (x > 0)
                cell = std::min(cell, distances[static_cast<size_t>(y) * width + x - 1] + 1);
            if (y > 0)
                cell = std::min(cell, distances[static_cast<size_t>(y - 1) * width + x] + 1);
        }
    // The first sweep carried distances only towards higher x and y; this one carries them back.
    // For a row of 4 with only x = 2 set, the first sweep leaves 5, 5, 0, 1 and this one makes it
    // 2, 1, 0, 1.
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
        {
            int& cell = distances[static_cast<size_t>(y) * width + x];
            if (x + 1 < width)
                cell = std::min(cell, distances[static_cast<size_t>(y) * width + x + 1] + 1);
            if (y + 1 < height)
                cell = std::min(cell, distances[static_cast<size_t>(y + 1) * width + x] + 1);
        }
}

// Fills this grid with the corners of the kept pixels, not the pixels themselves, so a path around
// w pixels spans a width of w. Expects tightly packed rows of 4 bytes per pixel with alpha last.
// Alpha must be strictly above the threshold: 255 keeps nothing, a negative one keeps every pixel.
void OutlineBitGrid::BuildFromAlpha(const uint8_t* pixels, int width, int height, int threshold, int extrude)
{
    OutlineBitGrid mask;
    mask.Init(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] > threshold)
                mask.Set(x, y);
    std::vector<int> distances;
    ComputeCityBlockDistances(mask, width, height, distances);
    // One more column and row than the image, because the last pixel's right and upper corners lie
    // at width and height.
    Init(width + 1, height + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // City-block distance makes the growth diamond-shaped: an extrude of 1 adds the four
            // side neighbours of a pixel but not the diagonal ones. Growth stops at the image's
            // edge.
            if (distances[static_cast<size_t>(y) * width + x] > extrude)
                continue;
            // Neighbouring pixels share corners, and a gap one pixel wide closes: pixels 0 and 2
            // of a row set corners 0, 1 and 2, 3, which touch.
            Set(x, y);
            Set(x + 1, y);
            Set(x, y + 1);
            Set(x + 1, y + 1);
        }
}

class OutlineGenerator
{
public:
    void Build(const uint8_t* pixels, int width, int height, int threshold, bool holes, int extrude, int mode,
               float tolerance, float offsetDistance);
    std::vector<OutlinePath>& GetPaths() { return m_Paths; }
    bool GetBounds(Rectf& bounds) const;

private:
    bool TraceNextContour(std::vector<GridPoint>& path, char& sign, float& area);
    bool FindNextBoundaryPoint(GridPoint previous, GridPoint current, GridPoint& next) const;
    void XorFillContour(const std::vector<GridPoint>& path);
    float ComputeAutoTolerance(float totalArea) const;

    std::vector<OutlinePath> m_Paths;
    // Stays as built while contours are traced, so it can still tell whether a start cell was
    // solid or part of a hole.
    OutlineBitGrid m_Reference;
    // Used up by tracing: contours are removed from it until no set cell is left.
    OutlineBitGrid m_Working;
};

// Looks around current at its eight neighbours, beginning at the table's entry for the direction
// back to previous, and takes the first set cell. Starting from where the walk came from keeps it
// on the rim instead of cutting through the inside. False when no neighbour is set, as for a lone
// cell.
bool OutlineGenerator::FindNextBoundaryPoint(GridPoint previous, GridPoint current, GridPoint& next) const
{
    const int code = DirectionCode(static_cast<float>(previous.x - current.x), static_cast<float>(previous.y - current.y));
    if (code == 4)
        return false;
    const int start = kDirectionAfter[code];
    for (int step = 0; step < 8; ++step)
    {
        const int direction = (start + step) % 8;
        const int x = current.x + kDirectionX[direction], y = current.y + kDirectionY[direction];
        if (m_Working.Test(x, y))
        {
            next = GridPoint{x, y};
            return true;
        }
    }
    return false;
}

// Toggles, for each run of points in one row, the cells between the run and the column of the
// first point. Cells inside the contour are covered an odd number of times and flip: solid ones
// become clear, and holes become set and so can be traced next. For a solid 3 by 3 block walked
// from (0, 0) along y = 0, row 1 toggles x = 0 and 1, which clears the centre; the rim goes in the
// last loop.
void OutlineGenerator::XorFillContour(const std::vector<GridPoint>& path)
{
    const size_t n = path.size();
    if (n == 0)
        return;
    const int reference = path[0].x;
    int previousY = path[n - 1].y;
    size_t j = 0;
    while (j < n)
    {
        const int runY = path[j].y;
        int runX = path[j].x;
        size_t k = j + 1;
        for (; k < n && path[k].y == runY; ++k)
        {
            // A run counts as one crossing at a single x: the largest when the path arrived from a
            // smaller y, the smallest when it arrived from a larger one.
            if ((path[k].x > runX && previousY < runY) || (path[k].x < runX && previousY > runY))
                runX = path[k].x;
        }
        const int low = std::min(runX, reference), high = std::max(runX, reference);
        for (int x = low; x < high; ++x)
            m_Working.Toggle(x, runY);
        // A horizontal excursion that returns to the row it came from changes nothing.
        if (k < n && previousY != runY && path[k].y == previousY && low < high)
        {
            for (int x = low; x < high; ++x)
                m_Working.Toggle(x, runY);
        }
        previousY = runY;
        j = k;
    }
    // The spans stop short of their right end and may have flipped rim cells either way, so the
    // rim is cleared outright. This also guarantees that the start cell is gone before the next
    // search.
    for (const GridPoint& point : path)
        m_Working.Clear(point.x, point.y);
}

// Gives the next contour large enough to keep, its sign ('+' solid, '-' hole) and its absolute
// area; false once the working grid is empty. The path is ordered so that a '+' contour has
// positive signed area and a '-' one negative.
bool OutlineGenerator::TraceNextContour(std::vector<GridPoint>& path, char& sign, float& area)
{
    for (;;)
    {
        path.clear();
        GridPoint start;
        if (!m_Working.FindFirstSet(start.x, start.y))
            return false;
        sign = m_Reference.Test(start.x, start.y) ? '+' : '-';
        // The start is the first set cell in row-major order, so the cell to its left is clear or
        // outside the grid: a valid background side from which to begin the walk.
        GridPoint previous{start.x - 1, start.y};
        GridPoint current = start;
        float signedArea = 0.0f;
        for (;;)
        {
            path.push_back(current);
            GridPoint next;
            if (!FindNextBoundaryPoint(previous, current, next))
                break;
            // Shoelace sum, half a cross product per edge. It is added before the test for the
            // start point so that the closing edge counts too.
            signedArea += static_cast<float>(current.x * next.y - current.y * next.x) * 0.5f;
            if (next.x == start.x && next.y == start.y)
                break;
            previous = current;
            current = next;
        }
        // Has to come before the area test: a contour skipped without being removed would be found
        // again by the next search, forever.
        XorFillContour(path);
        // In corner units a block of 2 by 2 pixels encloses exactly 4 and is kept; anything
        // smaller is dropped, including a lone point with area 0.
        if (std::fabs(signedArea) < 4.0f)
            continue;
        if ((sign == '+' && signedArea < 0.0f) || (sign == '-' && signedArea > 0.0f))
            std::reverse(path.begin(), path.end());
        area = std::fabs(signedArea);
        return true;
    }
}

float OutlineGenerator::ComputeAutoTolerance(float totalArea) const
{
    float weight = 0.0f;
    for (const OutlinePath& path : m_Paths)
        weight += path.GetSign() == '-' ? 2.0f : static_cast<float>(path.GetSavedCount()) - 2.0f;
    if (weight <= 0.0f)
        return 0.0f;
    return std::clamp(1.0f - 0.00040690103f * totalArea / weight, 0.0f, 1.0f);
}

// Replaces the paths of any earlier call. A negative tolerance asks for an automatic one, which
// also drops holes smaller than a quarter of the image.
void OutlineGenerator::Build(const uint8_t* pixels, int width, int height, int threshold, bool holes, int extrude,
                             int mode, float tolerance, float offsetDistance)
{
    m_Paths.clear();
    m_Reference.BuildFromAlpha(pixels, width, height, threshold, extrude);
    m_Working.BuildFromAlpha(pixels, width, height, threshold, extrude);
    std::vector<GridPoint> traced;
    char sign = '+';
    float area = 0.0f;
    float totalArea = 0.0f;
    const float smallestAutoHole = static_cast<float>(width) * static_cast<float>(height) / 4.0f;
    while (TraceNextContour(traced, sign, area))
    {
        // Tests the caller's tolerance, which is replaced only after the loop. A skipped hole is
        // already filled in the working grid, so solid islands inside it are still found.
        if (sign == '-' && (!holes || (tolerance < 0.0f && area < smallestAutoHole)))
            continue;
        m_Paths.emplace_back(traced, width, height, sign, area, offsetDistance);
        totalArea += sign == '+' ? area : -area;
    }
    // Needs the total area and all kept paths, so it cannot be worked out while tracing.
    if (tolerance < 0.0f)
        tolerance = ComputeAutoTolerance(totalArea);
    for (OutlinePath& path : m_Paths)
    {
        path.Simplify(mode, tolerance);
        for (OutlinePoint& point : path.GetPoints())
        {
            point.x = std::floor(point.x + 0.5f);
            point.y = std::floor(point.y + 0.5f);
        }
    }
}

// Union of the boxes of all paths, in pixels of the traced image. Without paths it returns false
// and leaves bounds untouched.
bool OutlineGenerator::GetBounds(Rectf& bounds) const
{
    if (m_Paths.empty())
        return false;
    Rectf first = m_Paths[0].GetBounds();
    float minX = first.x, minY = first.y, maxX = first.GetRight(), maxY = first.GetTop();
    for (const OutlinePath& path : m_Paths)
    {
        const Rectf box = path.GetBounds();
        minX = std::min(minX, box.x);
        minY = std::min(minY, box.y);
        maxX = std::max(maxX, box.GetRight());
        maxY = std::max(maxY, box.GetTop());
    }
    bounds = Rectf{minX, minY, maxX - minX, maxY - minY};
    return true;
}

// Triangles of the paths: corners shared within 1e-5 become one vertex, then every vertex is
// rounded to whole pixels.
void Triangulate(const std::vector<std::vector<Vector2f>>& contours, std::vector<Vector2f>& vertices,
                 std::vector<uint32_t>& indices)
{
    std::vector<Vector2f> corners;
    // On failure the index list stays empty, which the caller takes as no mesh.
    if (!TessellateContours(contours, corners))
        return;
    for (const Vector2f& corner : corners)
    {
        size_t found = vertices.size();
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            if (std::fabs(vertices[i].x - corner.x) <= 1e-5f && std::fabs(vertices[i].y - corner.y) <= 1e-5f)
            {
                found = i;
                break;
            }
        }
        if (found == vertices.size())
            vertices.push_back(corner);
        indices.push_back(static_cast<uint32_t>(found));
    }
    // Rounding waits until the indices exist: done earlier, it would merge distinct corners, such
    // as x = 2.2 and 2.4, into one vertex.
    for (Vector2f& vertex : vertices)
    {
        vertex.x = std::floor(vertex.x + 0.5f);
        vertex.y = std::floor(vertex.y + 0.5f);
    }
}
}

// Treats the points as a closed loop: inner points first, then the first and the last against
// their neighbours across the seam. For (0, 0), (5, 0), (10, 0), (10, 10) the point (5, 0) goes.
void RemoveNearlyCollinearPoints(std::vector<Vector2f>& points)
{
    using sprite_outline::DistanceToSegment;
    constexpr float kCollinear = 1e-4f;
    // After an erase i stays put, so the point that moved up is tested against the same
    // predecessor. Writing i + 1 < size avoids size - 1, which would wrap for an empty list.
    for (size_t i = 1; i + 1 < points.size();)
    {
        const Vector2f& a = points[i - 1];
        const Vector2f& b = points[i];
        const Vector2f& c = points[i + 1];
        if (DistanceToSegment(b.x, b.y, a.x, a.y, c.x, c.y) < kCollinear)
            points.erase(points.begin() + static_cast<ptrdiff_t>(i));
        else
            ++i;
    }
    if (points.size() >= 3)
    {
        const Vector2f& last = points.back();
        if (DistanceToSegment(points[0].x, points[0].y, last.x, last.y, points[1].x, points[1].y) < kCollinear)
            points.erase(points.begin());
    }
    if (points.size() >= 3)
    {
        const size_t n = points.size();
        if (DistanceToSegment(points[n - 1].x, points[n - 1].y, points[n - 2].x, points[n - 2].y, points[0].x,
                              points[0].y) < kCollinear)
            points.pop_back();
    }
}

// Takes the image as it is, without a crop, and replaces the content of paths. The extrude is held
// to 1 to 32; the tolerance goes through unchanged, so a negative one selects the automatic
// choice.
void BuildOutlinePaths(const uint8_t* pixels, int width, int height, int alphaThreshold, bool holes, int extrude,
                       int simplifyMode, float tolerance, std::vector<TracedOutlinePath>& paths)
{
    sprite_outline::OutlineGenerator generator;
    generator.Build(pixels, width, height, alphaThreshold, holes, std::clamp(extrude, 1, 32), simplifyMode,
                    tolerance, 1.0f);
    paths.clear();
    for (sprite_outline::OutlinePath& path : generator.GetPaths())
    {
        TracedOutlinePath& out = paths.emplace_back();
        out.sign = path.GetSign();
        out.bounds = path.GetBounds();
        for (const sprite_outline::OutlinePoint& point : path.GetPoints())
            out.points.push_back(Vector2f{point.x, point.y});
    }
}

// Each output is optional and skipped when its pointer is null. With no texture, or one that
// cannot be decoded, all outputs keep their old content.
void GenerateSpriteOutline(const SpriteOutlineRequest& request, SpriteOutlineOutputs& outputs)
{
    const Texture2D* texture = request.texture;
    if (texture == nullptr)
        return;
    const int textureWidth = texture->GetDataWidth();
    const int textureHeight = texture->GetDataHeight();
    const Rectf& rect = request.rect;
    // Clamped while still a float: a stored rectangle past the int range, or one that is no number,
    // has no integer of its own (no number crops to nothing).
    const auto corner = [](float value, int limit) {
        // Written as a negated test so that NaN, which fails every comparison, gives 0 like a
        // negative value. With a limit of 256, -3.5 gives 0 and 1e20 gives 256.
        return !(value > 0.0f) ? 0 : value >= static_cast<float>(limit) ? limit : static_cast<int>(value);
    };
    // Lower edges round down and upper ones up, so partly covered pixels are included: x = 2.3
    // with width 4.5 crops from 2 to 7.
    const int x0 = corner(std::floor(rect.x), textureWidth);
    const int y0 = corner(std::floor(rect.y), textureHeight);
    const int x1 = corner(std::ceil(rect.x + rect.width), textureWidth);
    const int y1 = corner(std::ceil(rect.y + rect.height), textureHeight);
    const int width = std::max(x1 - x0, 0);
    const int height = std::max(y1 - y0, 0);

    std::vector<uint8_t> whole(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4);
    if (whole.empty() || !texture->DecodeMipToRGBA32(0, whole.data()))
    {
        LogError("Sprite outline generation failed - could not read texture vader data. Did you forget to make the "
                 "texture readable?");
        return;
    }
    std::vector<uint8_t> cropped(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A crop of no width has no rows to copy (and no storage to copy them into).
    for (int y = 0; y < height && width > 0; ++y)
        std::memcpy(cropped.data() + static_cast<size_t>(y) * width * 4,
                    whole.data() + (static_cast<size_t>(y0 + y) * textureWidth + x0) * 4, static_cast<size_t>(width) * 4);
    // Swapping with an empty vector releases the full-size copy before tracing; clear() would keep
    // its memory.
    std::vector<uint8_t>().swap(whole);

    // Detail is the reverse of tolerance: 0.25 becomes 0.75, and 1 or more becomes 0. A negative
    // detail is passed on as it is to request the automatic tolerance.
    const float tolerance = request.detail >= 0.0f ? 1.0f - std::clamp(request.detail, 0.0f, 1.0f) : request.detail;
    sprite_outline::OutlineGenerator generator;
    generator.Build(cropped.data(), width, height, request.alphaThreshold, request.holes,
                    std::clamp(request.extrude <= 0 ? 1 : request.extrude, 1, 32), request.simplifyMode, tolerance,
                    1.0f);

    const float pixelsToUnits = request.pixelsToUnits;
    // The crop pixel that becomes the local origin. For a whole-pixel rectangle 64 wide with no
    // offset it is 32, so at 100 pixels per unit the edges land at -0.32 and 0.32. A positive
    // offset moves the shape the other way, as in Sprite::GetBounds.
    const float tx = static_cast<float>(width) / 2.0f + request.offset.x - (rect.x - static_cast<float>(x0));
    const float ty = static_cast<float>(height) / 2.0f + request.offset.y - (rect.y - static_cast<float>(y0));
    const auto toLocal = [&](float px, float py) {
        return Vector2f{(px - tx) / pixelsToUnits, (py - ty) / pixelsToUnits};
    };

    // Undoes toLocal and adds the rectangle's position, giving texture pixels that UpdateUVs
    // divides by the texture size. With rect.x = 10 and tx = 32, local -0.32 gives -32 + 42 = 10.
    if (outputs.uvTransform != nullptr)
        *outputs.uvTransform = Vector4f(pixelsToUnits, tx + rect.x, pixelsToUnits, ty + rect.y);

    std::vector<std::vector<Vector2f>> contours;
    for (sprite_outline::OutlinePath& path : generator.GetPaths())
    {
        std::vector<Vector2f>& contour = contours.emplace_back();
        for (const sprite_outline::OutlinePoint& point : path.GetPoints())
            contour.push_back(Vector2f{point.x, point.y});
        // Done before both uses below, so the returned paths and the triangles come from the same
        // points.
        RemoveNearlyCollinearPoints(contour);
    }
    if (outputs.paths != nullptr)
    {
        outputs.paths->clear();
        for (const std::vector<Vector2f>& contour : contours)
        {
            std::vector<Vector2f>& local = outputs.paths->emplace_back();
            for (const Vector2f& point : contour)
                local.push_back(toLocal(point.x, point.y));
        }
    }

    // A mesh needs both arrays. If none can be made, their previous content is left alone.
    if (outputs.vertices != nullptr && outputs.indices != nullptr)
    {
        std::vector<Vector2f> vertices;
        std::vector<uint32_t> indices;
        // Triangulated in pixels and converted afterwards, because Triangulate rounds to whole
        // numbers, which would collapse local units.
        sprite_outline::Triangulate(contours, vertices, indices);
        // Indices are 16-bit: a mesh with more vertices than they can name is not made.
        if (!indices.empty() && vertices.size() <= 65536)
        {
            outputs.vertices->clear();
            outputs.indices->clear();
            // Reversed end to end, which flips every triangle's winding.
            for (auto index = indices.rbegin(); index != indices.rend(); ++index)
                outputs.indices->push_back(static_cast<uint16_t>(*index));
            for (const Vector2f& vertex : vertices)
            {
                // The uv stays at 0 here; it can be derived later from uvTransform.
                SpriteVertex& out = outputs.vertices->emplace_back();
                const Vector2f local = toLocal(vertex.x, vertex.y);
                out.pos = Vector3f(local.x, local.y, 0.0f);
            }
        }
    }

    // In pixels of the crop, not local units or texture coordinates; the whole crop when nothing
    // was traced.
    if (outputs.tracedRect != nullptr)
    {
        Rectf bounds;
        *outputs.tracedRect = generator.GetBounds(bounds)
                                  ? bounds
                                  : Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
}
