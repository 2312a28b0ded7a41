/*
 * Finds the host's font files and maps each family and style to the file and face that holds it.
 * The first FindOSFont call builds the index: it lists the font paths, then asks for the faces of
 * each file in turn, from the system font table where the file is listed and from FreeType
 * otherwise. The globals carry the state between calls: the table, the fallbacks and the index are
 * created on demand, while the folder list is recorded only between InitializeOSFonts and
 * CleanupOSFonts.
 */
#include "Runtime/text/OSFonts.h"

#include <algorithm>
#include <memory>
#include <set>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/text/FreeTypeLibrary.h"

namespace os_fonts
{
std::unique_ptr<std::vector<std::string>> gFontDirectories;
std::unique_ptr<SystemFontTable> gSystemFontTable;
std::unique_ptr<std::vector<std::string>> gFallbacks;
std::unique_ptr<OSFontIndex> gIndex;

const char* const kFontExtensions[] = {"ttf", "ttc", "otf", "dfont"};
// The style name a face of those style bits carries when it is the family's own.
const char* const kCanonicalStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

bool HasFontExtension(const std::string& path)
{
    std::string extension = GetPathNameExtension(path);
    for (char& c : extension)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* known : kFontExtensions)
    {
        if (extension == known)
            return true;
    }
    return false;
}

// FreeType numbers the two bits the other way round (italic 1, bold 2), so they are mapped one by
// one: flags 2, a bold face, give 1. The result, 0 to 3, also indexes kCanonicalStyleNames.
int32_t StyleBitsOf(int32_t styleFlags)
{
    return ((styleFlags & FT_STYLE_FLAG_BOLD) != 0 ? 1 : 0) | ((styleFlags & FT_STYLE_FLAG_ITALIC) != 0 ? 2 : 0);
}
}

void InitializeOSFonts()
{
    os_fonts::gFontDirectories = std::make_unique<std::vector<std::string>>();
    os_fonts::gSystemFontTable = std::make_unique<SystemFontTable>();
    os_fonts::gFallbacks = std::make_unique<std::vector<std::string>>();
}

void CleanupOSFonts()
{
    os_fonts::gFontDirectories.reset();
    os_fonts::gSystemFontTable.reset();
    os_fonts::gFallbacks.reset();
}

void GetOSFontPaths(std::vector<std::string>& paths)
{
    paths.clear();
    std::vector<std::string> directories;
    iphone::GetSystemFontFolders(directories);
    if (os_fonts::gFontDirectories)
        *os_fonts::gFontDirectories = directories;
    for (const std::string& directory : directories)
    {
        std::set<std::string> contents;
        if (!GetFolderContents(directory, contents))
            continue;
        for (const std::string& path : contents)
        {
            if (os_fonts::HasFontExtension(path))
                paths.push_back(path);
        }
    }
}

SystemFontTable& GetSystemFontTable()
{
    if (!os_fonts::gSystemFontTable)
        os_fonts::gSystemFontTable = std::make_unique<SystemFontTable>();
    return *os_fonts::gSystemFontTable;
}

void AddSystemFontTableEntry(SystemFontTable& table, const char* baseName, int32_t faceIndex, const char* family,
                             const char* styleName, int32_t styleFlags, int32_t faceFlags)
{
    // A second row with the same base name and face index replaces the first.
    table[baseName][faceIndex] = SystemFontTableEntry{family, styleName, styleFlags, faceFlags};
}

bool FindInSystemFontTable(const std::string& path, int32_t faceIndex, SystemFontFaceInfo& info, bool& present)
{
    SystemFontTable& table = GetSystemFontTable();
    FillSystemFontTable(table);
    // The key is case-sensitive and ignores the folder: "ArialBold.ttf" in any folder finds the
    // row "ArialBold".
    const auto file = table.find(DeletePathNameExtension(GetLastPathNameComponent(path)));
    if (file == table.end() || file->second.empty())
        return false;
    // The highest listed index sets the count, since rows may leave gaps: with AlNile faces 1 and
    // 3 listed the count is 4, and faces 0 and 2 come back as not present.
    info.faceCount = file->second.rbegin()->first + 1;
    const auto face = file->second.find(faceIndex);
    present = face != file->second.end();
    if (present)
    {
        info.family = face->second.family;
        info.styleName = face->second.styleName;
        info.styleFlags = face->second.styleFlags;
        info.faceFlags = face->second.faceFlags;
    }
    return true;
}

bool GetFontFileFaceInfo(const std::string& path, int32_t faceIndex, SystemFontFaceInfo& info)
{
    bool present = false;
    // A listed file is never opened, even when the requested face has no row.
    if (FindInSystemFontTable(path, faceIndex, info, present))
        return present;
    FT_Library library = GetFreeTypeLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, path.c_str(), faceIndex, &face) != 0)
        return false;
    // Set before the name check, so that a nameless face still tells the caller how many faces
    // follow.
    info.faceCount = static_cast<int32_t>(face->num_faces);
    const bool named = face->family_name != nullptr;
    if (named)
    {
        info.family = face->family_name;
        info.styleName = face->style_name != nullptr ? face->style_name : "";
        info.styleFlags = static_cast<int32_t>(face->style_flags);
        info.faceFlags = static_cast<int32_t>(face->face_flags);
    }
    // The names belong to the face, so they must be copied into info before this call.
    FT_Done_Face(face);
    return named;
}

void BuildOSFontIndex()
{
    os_fonts::gIndex = std::make_unique<OSFontIndex>();
    OSFontIndex& index = *os_fonts::gIndex;
    std::vector<std::string> paths;
    GetOSFontPaths(paths);
    for (const std::string& path : paths)
    {
        // One face is assumed until the first answer raises the count; a file that cannot be
        // opened leaves info.faceCount at 0, so the loop ends after one try.
        int32_t faceCount = 1;
        for (int32_t j = 0; j < faceCount; ++j)
        {
            SystemFontFaceInfo info;
            const bool found = GetFontFileFaceInfo(path, j, info);
            // The face count comes with the first answer, missing face or not.
            faceCount = std::max(faceCount, info.faceCount);
            if (!found || (info.faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            const int32_t style = os_fonts::StyleBitsOf(info.styleFlags);
            const FontRef key{info.family, style};
            // The first face found keeps the key unless a later one carries the canonical style
            // name. Helvetica Neue "Regular" and "Medium Italic" both have style flags 0;
            // "Regular" wins in either order.
            const auto entry = index.find(key);
            if (entry == index.end())
                index.emplace(key, OSFontLocation{path, j});
            else if ((entry->second.path != path || entry->second.faceIndex != j) &&
                     info.styleName == os_fonts::kCanonicalStyleNames[style])
                entry->second = OSFontLocation{path, j};
        }
    }
}

bool FindOSFont(const FontRef& ref, OSFontLocation& location)
{
    // An index that was built but came out empty still counts as built, so a failed lookup does
    // not scan the folders again.
    if (!os_fonts::gIndex)
        BuildOSFontIndex();
    const auto found = os_fonts::gIndex->find(ref);
    if (found == os_fonts::gIndex->end())
        return false;
    location = found->second;
    return true;
}

void DestroyOSFontIndex()
{
    os_fonts::gIndex.reset();
}

const OSFontIndex* GetOSFontIndex()
{
    return os_fonts::gIndex.get();
}

// The reference stays valid only until CleanupOSFonts, which frees the list.
const std::vector<std::string>& GetOSFallbacks()
{
    if (!os_fonts::gFallbacks)
        os_fonts::gFallbacks = std::make_unique<std::vector<std::string>>();
    if (os_fonts::gFallbacks->empty())
        *os_fonts::gFallbacks = {"Arial",     "Arial Unicode MS",          "Microsoft Sans Serif",
                                 "Microsoft YaHei", "Gulim",               "MS Gothic",
                                 "Hiragino Kaku Gothic ProN", "Heiti TC", "AppleGothic",
                                 ".LastResort", "LastResort"};
    return *os_fonts::gFallbacks;
}
