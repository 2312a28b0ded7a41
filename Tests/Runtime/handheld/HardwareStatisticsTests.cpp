#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/handheld/HardwareStatistics.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/handheld/WWW.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"

namespace hardware_statistics_tests
{
constexpr const char* kCheckText = "0123456789abcdefghijklmnopqr";

HardwareStatisticsValues FixedValues()
{
    HardwareStatisticsValues values;
    values.os = "Linux 6.1";
    values.cpu = "x86_64";
    values.gfxName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    values.gfxVendor = "Mesa";
    values.gfxDriver = "Mesa 22.3.6";
    values.gfxVersion = TrimGraphicsVersion("OpenGL ES 3.2 Mesa 22.3.6", values.gfxDriver);
    values.cpuCount = 8;
    values.ramMB = 15990;
    values.vramMB = 1024;
    values.screenWidth = 750;
    values.screenHeight = 1334;
    values.renderTextureFormat1 = true;
    values.renderTextureFormat3 = true;
    values.appId = "com.example.game";
    values.model = "iPhone7,2";
    values.version = "1.0";
    return values;
}

// What the engine posted through the host.
struct PostedReport
{
    std::string url;
    WWWHeaders headers;
    std::string body;
};
std::vector<PostedReport> gPostedReports;
int gPostedConnection;

class HardwareStatisticsTest : public testing::Test
{
protected:
    HardwareStatisticsTest()
        : m_PreviousCallbacks(GetDarevHostCallbacks()), m_PreviousPrefsFolder(GetPlayerPrefsFolderFunction())
    {
        gPostedReports.clear();
        sFolder = m_Temporary.Path();
        SetPlayerPrefsFolderFunction([] { return sFolder; });
        DarevHostCallbacks callbacks;
        callbacks.DarevStartWWWConnectionPost = [](void*, const WWWHeaders& headers, const char* url, const void* body,
                                                   int length) -> void*
        {
            gPostedReports.push_back({url, headers, std::string(static_cast<const char*>(body), length)});
            return &gPostedConnection;
        };
        SetDarevHostCallbacks(callbacks);
        m_Application.enableHWStatistics = true;
        m_Application.bundleIdentifier = "com.example.game";
        m_Application.version = "1.0";
    }

    ~HardwareStatisticsTest() override
    {
        ReleaseHardwareStatistics(m_Handle);
        SetHardwareStatisticsConfiguration(HardwareStatisticsConfiguration());
        SetDarevHostCallbacks(m_PreviousCallbacks);
        PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousPrefsFolder);
    }

    static void Configure(const std::string& endpoint) { SetHardwareStatisticsConfiguration({endpoint, kCheckText}); }

    static inline std::string sFolder;
    TemporaryFolder m_Temporary;
    DarevHostCallbacks m_PreviousCallbacks;
    PlayerPrefsFolderFunction m_PreviousPrefsFolder;
    HardwareStatisticsApplication m_Application;
    WWW* m_Handle = nullptr;
};
} // namespace hardware_statistics_tests

using namespace hardware_statistics_tests;

TEST(HardwareStatisticsForm, FixedValuesGiveTheExactForm)
{
    EXPECT_EQ(BuildHardwareStatisticsForm(FixedValues(), kCheckText),
              "os=Linux+6.1&cpu=x86_64&gfxname=llvmpipe+(LLVM+15.0.6,+256+bits)&gfxvendor=Mesa"
              "&gfxversion=OpenGL+ES+3.2&gfxdriver=Mesa+22.3.6&cpucount=8&ram=15990&vram=1024&screen=750+x+1334"
              "&platform=8&flags=-1023407936&hash=8e26af8b6f6634247bf617685a5bfd20&appId=com.example.game&uuid="
              "&model=iPhone7,2&darev=4.6.5f1&build=1.0");
}

TEST(HardwareStatisticsForm, EscapingKeepsOnlyPlainPrintableCharacters)
{
    const struct
    {
        std::string raw;
        const char* escaped;
    } cases[] = {
        {"a&b/c d", "a%26b%2fc+d"},
        {"@;:<>=?\"'\\!#%+", "%40%3b%3a%3c%3e%3d%3f%22%27%5c%21%23%25%2b"},
        {std::string("\x01\x7f\xc3\xa9", 4), "%01%7f%c3%a9"},
        {"A-z_0.9~(),*$", "A-z_0.9~(),*$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEscapeFormValue(c.raw), c.escaped) << c.raw;
}

TEST(HardwareStatisticsForm, VersionLosesTheDriverOnlyWhenFoundAfterTheStart)
{
    EXPECT_EQ(TrimGraphicsVersion("OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"), "OpenGL ES 3.2");
    EXPECT_EQ(TrimGraphicsVersion("Mesa 22.3.6 OpenGL", "Mesa 22.3.6"), "Mesa 22.3.6 OpenGL");
    EXPECT_EQ(TrimGraphicsVersion("xMesa 1", "Mesa 1"), "xMesa 1");
    EXPECT_EQ(TrimGraphicsVersion("OpenGL ES 2.0", "Mesa 22.3.6"), "OpenGL ES 2.0");
    EXPECT_EQ(TrimGraphicsVersion("OpenGL ES 2.0", ""), "OpenGL ES 2.0");
}

TEST(HardwareStatisticsForm, FlagsReportTheTwoRenderTextureFormats)
{
    EXPECT_EQ(HardwareStatisticsFlags(true, true), -1023407936);
    EXPECT_EQ(HardwareStatisticsFlags(false, false), -1073739584);
    EXPECT_EQ(HardwareStatisticsFlags(true, false), static_cast<int32_t>(0xC10008C0u));
}

TEST(HardwareStatisticsForm, EndpointMustBeHttpsUnlessLoopback)
{
    const struct
    {
        const char* endpoint;
        bool allowed;
    } cases[] = {
        {"https://stats.example.com/HWStats.cgi", true},
        {"http://127.0.0.1:8080/HWStats.cgi", true},
        {"http://localhost/HWStats.cgi", true},
        {"http://[::1]/HWStats.cgi", true},
        {"http://stats.example.com/HWStats.cgi", false},
        {"https://user:secret@stats.example.com/HWStats.cgi", false},
        {"ftp://stats.example.com/HWStats.cgi", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHardwareStatisticsEndpointAllowed(c.endpoint), c.allowed) << c.endpoint;
}

TEST_F(HardwareStatisticsTest, ReportIsPostedOnceAndMarkedDone)
{
    Configure("http://127.0.0.1:8080/HWStats.cgi");
    SendHardwareStatistics(m_Handle, m_Application);
    ASSERT_NE(m_Handle, nullptr);
    ASSERT_EQ(gPostedReports.size(), 1u);
    const PostedReport& report = gPostedReports[0];
    EXPECT_EQ(report.url, "http://127.0.0.1:8080/HWStats.cgi");
    EXPECT_EQ(report.headers.at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(report.headers.at("X-Darev-Version"), "4.6.5f1");
    EXPECT_EQ(report.body.compare(0, 3, "os="), 0);
    EXPECT_NE(report.body.find("&appId=com.example.game&uuid=&model="), std::string::npos);
    EXPECT_NE(report.body.find("&darev=4.6.5f1&build=1.0"), std::string::npos);
    EXPECT_EQ(GetPreferenceString("StatsDone"), "yes");

    // The next start-up: done already, whatever became of the first request.
    WWW* second = nullptr;
    SendHardwareStatistics(second, m_Application);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(gPostedReports.size(), 1u);

    ReleaseHardwareStatistics(m_Handle);
    EXPECT_EQ(m_Handle, nullptr);
}

TEST_F(HardwareStatisticsTest, NothingIsSentOrMarkedWithoutTheSettingOrAnAllowedEndpoint)
{
    Configure("https://stats.example.com/HWStats.cgi");
    m_Application.enableHWStatistics = false;
    SendHardwareStatistics(m_Handle, m_Application);

    m_Application.enableHWStatistics = true;
    for (const char* endpoint : {"", "http://stats.example.com/HWStats.cgi"})
    {
        Configure(endpoint);
        SendHardwareStatistics(m_Handle, m_Application);
    }
    SetHardwareStatisticsConfiguration({"https://stats.example.com/HWStats.cgi", ""});
    SendHardwareStatistics(m_Handle, m_Application);

    EXPECT_EQ(m_Handle, nullptr);
    EXPECT_TRUE(gPostedReports.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));
}

TEST_F(HardwareStatisticsTest, ReportTheHostCouldNotStartIsNotMarkedDone)
{
    SetDarevHostCallbacks(DarevHostCallbacks());
    Configure("https://stats.example.com/HWStats.cgi");
    SendHardwareStatistics(m_Handle, m_Application);
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));
}
