// The host's small device services over the real system calls: the platform strings'
// conversions, the no-backup attribute in a temporary folder, the font configuration's folders
// and the machine's interface list.
#include <gtest/gtest.h>

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/HostFileAttributes.h"
#include "Platform/Host/HostFonts.h"
#include "Platform/Host/HostNetwork.h"
#include "Platform/Host/PlatformStrings.h"

namespace
{
// A fresh folder under the system's temporary directory, removed with its contents.
class HostServicesFolder
{
public:
    HostServicesFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brambleton-host-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_Path = pattern;
    }
    ~HostServicesFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    HostServicesFolder(const HostServicesFolder&) = delete;
    HostServicesFolder& operator=(const HostServicesFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};
}

TEST(PlatformStrings, WellFormedTextRoundTripsAndAnythingElseBecomesEmpty)
{
    // "a", e acute, the euro sign and a character beyond the basic plane (a surrogate pair).
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    const PlatformString platform = u"a\u00E9\u20AC\U0001D11E";
    EXPECT_EQ(UTF8ToPlatformString(utf8.c_str()), platform);
    EXPECT_EQ(PlatformStringToUTF8(&platform), utf8);
    EXPECT_EQ(EngineStringToPlatformString(std::string("a\0b", 3)), PlatformString(u"a\0b", 3));

    EXPECT_EQ(PlatformStringToUTF8(nullptr), "");
    EXPECT_EQ(UTF8ToPlatformString(nullptr), u"");
    const PlatformString loneSurrogates[] = {PlatformString(1, u'\xD834'), PlatformString(u"x") + u'\xDD1E',
                                             PlatformString(1, u'\xD834') + u"x"};
    for (const PlatformString& text : loneSurrogates)
        EXPECT_EQ(PlatformStringToUTF8(&text), "") << text.size();

    const char* const invalid[] = {
        "\xC0\x80",          // an overlong zero
        "\xE0\x80\xAF",      // an overlong slash
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "ok\xE2\x82",        // cut off by the end
        "\x80",              // a lone continuation byte
        "\xFF",
    };
    for (const char* text : invalid)
    {
        EXPECT_EQ(UTF8ToPlatformString(text), u"") << text;
        EXPECT_EQ(EngineStringToPlatformString(text), u"") << text;
    }
}

TEST(HostFileAttributes, TheNoBackupMarkIsOneByteOneOrSaysWhyNot)
{
    HostServicesFolder folder;
    const std::string file = folder / "cached";
    std::ofstream(file) << "data";
    const HostAttributeResult result = SetHostNoBackupAttribute(file.c_str());
    if (result == HostAttributeResult::kUnsupported)
        GTEST_SKIP() << "the temporary folder's file system takes no user attributes";
    ASSERT_EQ(result, HostAttributeResult::kSet);
    unsigned char mark[2] = {};
    EXPECT_EQ(getxattr(file.c_str(), kHostNoBackupAttributeName, mark, sizeof(mark)), 1);
    EXPECT_EQ(mark[0], 1);
    // Folders take it too; marking twice is no failure.
    EXPECT_EQ(SetHostNoBackupAttribute(folder.Path().c_str()), HostAttributeResult::kSet);
    EXPECT_EQ(SetHostNoBackupAttribute(file.c_str()), HostAttributeResult::kSet);

    // A missing file, a link (never followed), an empty path: failures, not "unsupported".
    const std::string link = folder / "link";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    for (const std::string& path : {folder / "missing", link, std::string()})
        EXPECT_EQ(SetHostNoBackupAttribute(path.c_str()), HostAttributeResult::kFailed) << path;
    EXPECT_EQ(SetHostNoBackupAttribute(nullptr), HostAttributeResult::kFailed);
    // The kernel's own file systems take no user attributes at all.
    EXPECT_EQ(SetHostNoBackupAttribute("/proc/self/status"), HostAttributeResult::kUnsupported);
}

TEST(HostFonts, TheFontConfigurationListsTheFolderOfTheInstalledFonts)
{
    const std::vector<std::string>& folders = GetHostSystemFontFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(&GetHostSystemFontFolders(), &folders);
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::is_directory(dejaVu))
        GTEST_SKIP() << "no DejaVu fonts installed";
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(),
                            [&](const std::string& folder) { return dejaVu.compare(0, folder.size(), folder) == 0; }));
}

TEST(HostNetwork, TheInterfaceListHasTheLoopbackOnce)
{
    std::vector<HostNetworkInterface> interfaces;
    ASSERT_TRUE(GetHostNetworkInterfaces(interfaces));
    const auto loopbacks = std::count_if(interfaces.begin(), interfaces.end(),
                                         [](const HostNetworkInterface& entry) { return entry.name == "lo"; });
    ASSERT_EQ(loopbacks, 1);
    const auto lo = std::find_if(interfaces.begin(), interfaces.end(),
                                 [](const HostNetworkInterface& entry) { return entry.name == "lo"; });
    EXPECT_TRUE(lo->loopback);
}
