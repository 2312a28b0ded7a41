#include "Benchmarks/Runtime/Support/BenchmarkFont.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Platform/Host/HostFonts.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/text/Font.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace
{
using SerializedTools::Json;

std::string DejaVuSansData()
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        std::ifstream file(std::filesystem::path(folder) / "DejaVuSans.ttf", std::ios::binary);
        if (file)
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::string();
}
}

Font* BenchmarkFont()
{
    static Font* font = []() -> Font* {
        StartEngineForBenchmarks();
        GetDeviceCapabilities().maxTextureSize = 4096;
        const std::string data = DejaVuSansData();
        if (data.empty())
            return nullptr;
        const std::string path = (std::filesystem::temp_directory_path() / "text-layout-benchmark.assets").string();
        Json description = {{"objects",
                             Json::array({Json{{"localID", 1},
                                               {"class", "Font"},
                                               {"fields",
                                                {{"m_Name", "DejaVu"},
                                                 {"m_ConvertCase", Font::kDynamicConvertCase},
                                                 {"m_FontSize", 16},
                                                 {"m_LineSpacing", 18.625},
                                                 {"m_Ascent", 15.0},
                                                 {"m_Texture", {{"m_FileID", 0}, {"m_PathID", 2}}},
                                                 {"m_FontData", data}}}},
                                          Json{{"localID", 2}, {"class", "Texture2D"}, {"fields", {{"m_Name", "Glyphs"}}}}})}};
        std::string error;
        if (!SerializedTools::ExpandEngineObjects(description, error) ||
            !SerializedTools::WriteSerializedFile(description, path, error))
            return nullptr;
        return DereferencePPtr<Font>(GetPersistentManager().InstanceIDForPathAndLocalID(path, 1));
    }();
    return font;
}
