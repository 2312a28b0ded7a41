// The operating system's fonts for dynamic fonts whose own faces lack a family or a character:
// the font files in the host's font folders, which family and style each face holds (from the
// system font table when it lists the file, else read with FreeType), kept in the OSFontIndex,
// and the fallback families tried last. Lives from the Font class's start to its cleanup.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/text/FontFaces.h"

// What the system font table knows of one face of a file.
struct SystemFontTableEntry
{
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0; // FreeType's style flags
    int32_t faceFlags = 0;  // FreeType's face flags
};
// Base file name (no folder, no extension) -> face index -> entry.
using SystemFontTable = std::map<std::string, std::map<int32_t, SystemFontTableEntry>>;

struct SystemFontFaceInfo
{
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0;
    int32_t faceFlags = 0;
    int32_t faceCount = 0;
};

void InitializeOSFonts();
void CleanupOSFonts();

// Every "ttf", "ttc", "otf" and "dfont" file (any case) directly inside the host's font folders,
// folder by folder, each folder's files in sorted order; folders that cannot be listed are skipped.
void GetOSFontPaths(std::vector<std::string>& paths);

// The platform's known system font files, so that building the index opens only the files the
// table does not list. Empty until the first lookup fills it with the rows of the running
// platform version (FillSystemFontTable); emptied, the next lookup fills it again.
SystemFontTable& GetSystemFontTable();
// Adds the rows of the current platform version to an empty table; a filled one stays.
void FillSystemFontTable(SystemFontTable& table);
void AddSystemFontTableEntry(SystemFontTable& table, const char* baseName, int32_t faceIndex, const char* family,
                             const char* styleName, int32_t styleFlags, int32_t faceFlags);
// False when the table does not list the file; else the face count and, when the face is listed
// (present), its entry.
bool FindInSystemFontTable(const std::string& path, int32_t faceIndex, SystemFontFaceInfo& info, bool& present);
// The table's answer for a listed file, else the face read with FreeType; false for a face that
// is missing or has no family name.
bool GetFontFileFaceInfo(const std::string& path, int32_t faceIndex, SystemFontFaceInfo& info);

// Built by the first lookup that needs it and kept: family and style -> (file, face index) of the
// scalable faces found.
struct OSFontLocation
{
    std::string path;
    int32_t faceIndex = 0;
};
using OSFontIndex = std::map<FontRef, OSFontLocation>;
void BuildOSFontIndex();
// Builds the index when it does not exist; false when it has no face for ref.
bool FindOSFont(const FontRef& ref, OSFontLocation& location);
// Forgets the index; the next lookup builds it again from the folders as they are then.
void DestroyOSFontIndex();
const OSFontIndex* GetOSFontIndex();

// The families tried for a character after a font's own names, filled on first use.
const std::vector<std::string>& GetOSFallbacks();
