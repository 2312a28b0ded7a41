// Fonts for the text tests, written by the serialized-file writer: bitmap fonts from their glyph
// tables, dynamic fonts over a copy of a DejaVu font file from the system's font folders, each
// with its Alpha8 texture. The fixture keeps every global a font touches as it found it: the
// device capabilities, the host's font folders, the operating system's font index, the built-in
// font lookup and the rebuild listeners.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/text/Font.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace FontTests
{
using SerializedTools::Json;

constexpr LocalIdentifierInFile kFontID = 1;
constexpr LocalIdentifierInFile kTextureID = 2;

// The bytes of a font file of the system's font folders; empty when it is not installed.
std::string SystemFontFile(const std::string& fileName);
// An Alpha8 texture object of that size, all zeros.
Json AlphaTextureObject(LocalIdentifierInFile localID, int width, int height);
// A font object whose fields are the class's defaults with these laid over.
Json FontObject(LocalIdentifierInFile localID, const Json& fields);
// A file of those objects (each font's and texture's type completed).
Json FontFileDescription(const Json& objects);
// The fields of a dynamic font over fontData at size, drawing into the texture kTextureID.
Json DynamicFontFields(const std::string& fontData, int size);

// The host lists these folders as the system's font folders; the font index is built again.
void SetHostFontFolders(const std::vector<std::string>& folders);

class FontTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the objects to a file of their own and loads the font kFontID.
    Font* LoadFont(const Json& objects);
    Texture2D* LoadedTexture() const;
    // A dynamic DejaVu Sans font at size 16 on a fresh 256 x 256 texture; skips without the file.
    Font* LoadDejaVuSans(int size = 16, const Json& extraFields = Json::object());

    std::unique_ptr<WrittenDataFile> m_File;
    DeviceCapabilities m_SavedCaps;
    DarevHostCallbacks m_SavedHost;
    BuiltinFontLookup m_SavedBuiltinFonts = nullptr;
    FontRebuildListeners m_SavedListeners;
};
}
