// Textures written from image files: an object {"localID": n, "image": {...}} of a demo data
// file becomes a Texture2D decoded from a PNG or JPEG file beside the source and stored, by the
// texture's own transfer, as uncompressed RGBA32 pixels without mipmaps.
//
//   "image": {"name": "Tobbin",
//             "file": "Tobbin.png",       a plain file name beside the source
//             "filterMode": 0,            optional: 0 point, 1 bilinear (default), 2 trilinear
//             "wrapMode": 1}              optional: 0 repeat, 1 clamp (default)
// A source that made its image in memory gives "hex" (two hex digits a byte) in place of "file";
// a texture of one colour gives "solid": [r, g, b, a] (0-255) and "size" (its side, default 4).
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every image source among the objects by the texture's stored bytes (class 28).
bool ExpandImageSources(SerializedTools::Json& objects, const std::string& sourceFolder, std::string& error);
}
