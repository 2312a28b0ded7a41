#include "Platform/Host/HostFonts.h"

#include <fontconfig/fontconfig.h>

namespace
{
std::vector<std::string> ReadFontConfigFolders()
{
    std::vector<std::string> folders;
    // A configuration of our own, released at once: the library's shared one would stay
    // loaded for the life of the process.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return folders;
    if (FcStrList* list = FcConfigGetFontDirs(config))
    {
        while (const FcChar8* folder = FcStrListNext(list))
            folders.emplace_back(reinterpret_cast<const char*>(folder));
        FcStrListDone(list);
    }
    FcConfigDestroy(config);
    return folders;
}
} // namespace

const std::vector<std::string>& GetHostSystemFontFolders()
{
    static const std::vector<std::string> folders = ReadFontConfigFolders();
    return folders;
}
