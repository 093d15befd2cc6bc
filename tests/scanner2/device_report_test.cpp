/*
 * Checks the MQTT online, offline and properties reports against the productId and deviceId stored
 * in the profile. SetUp stores both keys before every test, and each builder reads them back from
 * the config store, so a test that changes a key does so just before calling a builder. Payloads
 * are parsed with cJSON and checked member by member. Device texts holding quotes, braces,
 * backslashes or non-ASCII characters must still parse, give exactly the expected members and
 * return each text unchanged.
 */
#include "cfg_value.h"
#include "mqtt.h"

#include "cjson_ptr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Json = nybase::CjsonPtr;

Json parsed(const std::string& payload)
{
    // cJSON_Parse yields null for text that is not valid JSON, and the tests assert against
    // exactly that null.
    return Json(cJSON_Parse(payload.c_str()));
}

std::string textOf(const cJSON* object, const char* key)
{
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    // An absent key or a non-string value reads as "<missing>", so a wrong payload fails the
    // comparison instead of dereferencing null.
    return cJSON_IsString(item) ? item->valuestring : "<missing>";
}

int memberCount(const cJSON* object)
{
    // cJSON_GetArraySize counts an object's members too, so an extra injected key raises this
    // count.
    return cJSON_GetArraySize(object);
}

// Each test writes the keys it needs; the profile lives in the test's home.
class DeviceReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The "/QPLM-RT/testID/..." topics of the first test are built from these two values.
        saveCfgValue("mqtt", "productId", QStringLiteral("QPLM-RT"));
        saveCfgValue("mqtt", "deviceId", QStringLiteral("testID"));
    }
};

TEST_F(DeviceReport, DefaultsGiveTheOnlineAndOfflineReports)
{
    const auto online = mqtt_online_report();
    EXPECT_EQ(online.topic, "/QPLM-RT/testID/online");
    EXPECT_EQ(online.payload, R"({"deviceId":"testID"})");
    const auto offline = mqtt_offline_report();
    EXPECT_EQ(offline.topic, "/QPLM-RT/testID/offline");
    EXPECT_EQ(offline.payload, online.payload);
}

TEST_F(DeviceReport, TopicLevelsComeFromTheProfile)
{
    saveCfgValue("mqtt", "productId", QStringLiteral("P-2"));
    saveCfgValue("mqtt", "deviceId", QStringLiteral("desk 7"));
    EXPECT_EQ(mqtt_online_report().topic, "/P-2/desk 7/online");
    // The properties topic depends only on the profile, so empty property texts are enough here.
    EXPECT_EQ(mqtt_device_properties_report("", "", "", "").topic, "/P-2/desk 7/properties/report");
}

TEST_F(DeviceReport, DeviceTextCannotChangeThePayloadStructure)
{
    struct Row
    {
        const char* deviceId;
        const char* ip;
        const char* sysVersion;
        const char* model;
        const char* company;
    };
    // Row two puts JSON syntax characters in every field, for example a quote followed by a fake
    // "extra" member in the ip. Row three has a non-ASCII deviceId and empty properties.
    const Row rows[] = {
        {"testID", "10.0.0.7", "1.2.3", "TavScan-S600", "Ny"},
        {R"(id"quoted)", R"(1", "extra": "x)", "v\\1", "model}{", "Ny"},
        {"扫描仪", "", "", "", ""},
    };
    for (const Row& row : rows) {
        saveCfgValue("mqtt", "deviceId", QString::fromUtf8(row.deviceId));
        const auto online = mqtt_online_report();
        const Json onlineJson = parsed(online.payload);
        ASSERT_NE(onlineJson, nullptr) << online.payload;
        // Exactly one member: a deviceId that broke out of its string would add members or stop
        // the parse.
        EXPECT_EQ(memberCount(onlineJson.get()), 1);
        EXPECT_EQ(textOf(onlineJson.get(), "deviceId"), row.deviceId);

        const auto report =
            mqtt_device_properties_report(row.ip, row.sysVersion, row.model, row.company);
        const Json json = parsed(report.payload);
        ASSERT_NE(json, nullptr) << report.payload;
        // Only deviceId and properties may sit at the top level.
        EXPECT_EQ(memberCount(json.get()), 2) << report.payload;
        EXPECT_EQ(textOf(json.get(), "deviceId"), row.deviceId);
        const cJSON* properties = cJSON_GetObjectItemCaseSensitive(json.get(), "properties");
        ASSERT_TRUE(cJSON_IsObject(properties)) << report.payload;
        // The four properties are ip, sysVersion, deviceModel and companyCode; text from row two
        // must not add a fifth.
        EXPECT_EQ(memberCount(properties), 4) << report.payload;
        EXPECT_EQ(textOf(properties, "ip"), row.ip);
        EXPECT_EQ(textOf(properties, "sysVersion"), row.sysVersion);
        EXPECT_EQ(textOf(properties, "deviceModel"), row.model);
        EXPECT_EQ(textOf(properties, "companyCode"), row.company);
    }
}

} // namespace
