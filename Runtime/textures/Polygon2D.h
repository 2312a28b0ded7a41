// Polygon2D: the closed paths a 2D polygon collider is made of, serialized by the collider as
// "m_Poly" ("m_Paths", a vector of vectors of Vector2f), with its editing operations and its
// filling from a sprite's alpha outline. Uses Sprite.
#pragma once

#include <cstddef>
#include <vector>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/SerializeVector2.h"

class Sprite;

class Polygon2D
{
public:
    using Path = std::vector<Vector2f>;

    Polygon2D() { SetDefault(); }

    // One path: the 2 x 2 square around the origin.
    void SetDefault();
    void SetPoints(const Vector2f* points, size_t count);
    void SetPathCount(size_t count);
    // Logs "Failed setting path. Index is out of bounds." and changes nothing for an index
    // outside the paths; index 0 of an empty list makes the first path.
    void SetPath(int index, const Path& points);
    // The sprite's alpha outline with extrude 0, moved by offset.
    void GenerateFromSprite(const Sprite& sprite, int alphaThreshold, bool holes, const Vector2f& offset,
                            float detail);

    size_t GetPathCount() const { return m_Paths.size(); }
    const Path& GetPath(size_t index) const { return m_Paths[index]; }
    size_t GetTotalPointCount() const;

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Paths, "m_Paths");
    }

private:
    std::vector<Path> m_Paths;
};
