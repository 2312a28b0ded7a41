// Remote notification payloads into records (outside data: wrong types keep the defaults), and
// the store's token and registration error.
#include <gtest/gtest.h>

#include "Runtime/handheld/Notifications.h"

namespace notifications_tests
{
struct PayloadCase
{
    // Parsed as JSON first, so a row must be well-formed JSON even where its shape is wrong.
    const char* payload;
    const char* alertBody;
    int32_t hasAction;
    int32_t badge;
    const char* soundName;
    const char* userInfo; // null: none
};

TEST(RemoteNotification, PayloadsParseIntoRecords)
{
    // The "aps" object feeds the four fields and the remaining top-level keys become userInfo, so
    // the first row keeps {"k":1}, and a payload holding only "aps" gives none. A badge loses its
    // fraction (2.9 gives 2) and stops at the int32 maximum (99999999999 gives 2147483647).
    // hasAction starts at 1, and only a real boolean false in "show-view" clears it; the text "no"
    // does not.
    const PayloadCase cases[] = {
        {R"({"aps":{"alert":"Hi","badge":3},"k":1})", "Hi", 1, 3, "", R"({"k":1})"},
        {R"({"aps":{"alert":{"body":"B","show-view":false},"sound":"ping.caf"}})", "B", 0, 0, "ping.caf", nullptr},
        {R"({"aps":{"alert":{"show-view":true}}})", "", 1, 0, "", nullptr},
        {R"({"a":"x","b":[1,2]})", "", 1, 0, "", R"({"a":"x","b":[1,2]})"},
        // Wrong types from outside keep the defaults.
        {R"({"aps":"text","k":2})", "", 1, 0, "", R"({"k":2})"},
        {R"({"aps":{"alert":7,"badge":"3","sound":false}})", "", 1, 0, "", nullptr},
        {R"({"aps":{"alert":{"body":5,"show-view":"no"},"badge":null}})", "", 1, 0, "", nullptr},
        {R"({"aps":{"badge":2.9}})", "", 1, 2, "", nullptr},
        {R"({"aps":{"badge":99999999999}})", "", 1, 2147483647, "", nullptr},
        {R"([1,2])", "", 1, 0, "", nullptr},
    };
    for (const PayloadCase& c : cases)
    {
        const RemoteNotification record = ParseRemoteNotification(nlohmann::json::parse(c.payload));
        EXPECT_EQ(record.alertBody, c.alertBody) << c.payload;
        EXPECT_EQ(record.hasAction, c.hasAction) << c.payload;
        EXPECT_EQ(record.badge, c.badge) << c.payload;
        EXPECT_EQ(record.soundName, c.soundName) << c.payload;
        if (c.userInfo == nullptr)
            EXPECT_FALSE(record.userInfo.has_value()) << c.payload;
        else
        {
            // This has to stop the test, because the next line dereferences the optional.
            ASSERT_TRUE(record.userInfo.has_value()) << c.payload;
            // Both sides are compared as parsed JSON, so spacing and key order do not matter.
            EXPECT_EQ(*record.userInfo, nlohmann::json::parse(c.userInfo)) << c.payload;
        }
    }
}

TEST(NotificationStore, KeepsEveryNotificationTheLatestTokenAndError)
{
    NotificationStore store;
    store.ReceiveLocalNotification({{"alertBody", "L"}});
    store.ReceiveRemoteNotification(nlohmann::json::parse(R"({"aps":{"alert":"One"}})"));
    store.ReceiveRemoteNotification(nlohmann::json::parse(R"({"aps":{"alert":"Two"}})"));
    // Stops the test on a wrong count, since the next line reads index 1.
    ASSERT_EQ(store.GetRemoteNotifications().size(), 2u);
    EXPECT_EQ(store.GetRemoteNotifications()[1].alertBody, "Two");
    EXPECT_EQ(store.GetLocalNotifications().size(), 1u);

    EXPECT_FALSE(store.GetDeviceToken().has_value());
    store.RegisterDeviceToken({1, 2});
    // A later token replaces the earlier one and is not appended: {1, 2} then {3} leaves {3}.
    store.RegisterDeviceToken({3});
    EXPECT_EQ(*store.GetDeviceToken(), std::vector<uint8_t>{3});

    EXPECT_EQ(store.GetRegistrationError(), "");
    store.RegisterDeviceTokenFailed("no network");
    EXPECT_EQ(store.GetRegistrationError(), "no network");
    // A null text is accepted and stored as "unknown error".
    store.RegisterDeviceTokenFailed(nullptr);
    EXPECT_EQ(store.GetRegistrationError(), "unknown error");
    // The host's text of an error without a description is empty.
    store.RegisterDeviceTokenFailed("no network");
    // The named error is stored again just before this, so "unknown error" cannot be left over
    // from the null case.
    store.RegisterDeviceTokenFailed("");
    EXPECT_EQ(store.GetRegistrationError(), "unknown error");
}
TEST(NotificationCalendars, CodesNameThePlatformsCalendarsWithTheNewerOnesFromSystem4)
{
    // A calendar's code is its index in this list, so the order is part of the contract: inserting
    // a name in the middle would change the codes after it.
    EXPECT_EQ(MakeCalendarIdentifiers(false),
              (std::vector<std::string>{"gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
                                        "japanese"}));
    const std::vector<std::string> newer = MakeCalendarIdentifiers(true);
    // Stops the test before indexes 7 and 10 are read from a shorter list.
    ASSERT_EQ(newer.size(), 11u);
    // The newer names follow the seven older ones, so "roc" takes code 7.
    EXPECT_EQ(newer[7], "roc");
    EXPECT_EQ(newer[10], "iso8601");

    // This system is past 4.0: both ways over the whole table, nothing outside it.
    EXPECT_EQ(CalendarCodeForIdentifier("persian"), 8);
    EXPECT_STREQ(CalendarIdentifierForCode(9), "indian");
    // An unknown name gives -1, while a code outside 0 to 10 gives null; both edges of the range
    // are tried below.
    EXPECT_EQ(CalendarCodeForIdentifier("lunar"), -1);
    EXPECT_EQ(CalendarIdentifierForCode(11), nullptr);
    EXPECT_EQ(CalendarIdentifierForCode(-1), nullptr);
}
} // namespace notifications_tests
