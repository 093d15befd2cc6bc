/*
 * Builds the device's online, offline and properties reports, each a topic plus a compact JSON
 * payload, and passes each one to mqtt_publish, which returns 0 for every report. The productId
 * and deviceId come from the "mqtt" config section through getCfgValue on every call, and nothing
 * is cached here. Each topic has the shape "/<productId>/<deviceId><suffix>". The init and deinit
 * calls are empty, so they impose no call order.
 */
#include "mqtt.h"

#include "cfg_value.h"
#include "std_string.h"

#include "cjson_ptr.h"

#include <cjson/cJSON.h>

#include <memory>

namespace {

using JsonPtr = nybase::CjsonPtr;

// The default is passed to getCfgValue as a QString, and the result is turned back into a
// std::string by getStdString.
std::string profileText(const char* key, const char* defaultValue)
{
    return getStdString(getCfgValue("mqtt", key, QString::fromUtf8(defaultValue)));
}

std::string deviceId()
{
    return profileText("deviceId", "testID");
}

std::string topicWith(const char* suffix)
{
    // With both defaults in place, topicWith("/online") gives "/QPLM-RT/testID/online".
    return "/" + profileText("productId", "QPLM-RT") + "/" + deviceId() + suffix;
}

// Printed by the JSON library, so quotes or backslashes in device texts stay
// inside their values.
std::string printed(const cJSON* json)
{
    // The buffer printed by cJSON is released through cJSON_free when text goes out of scope. A
    // null print result becomes an empty payload and is not dereferenced.
    const std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(json),
                                                            &cJSON_free);
    return text ? std::string(text.get()) : std::string();
}

std::string devicePayload()
{
    // With the default id, the payload is {"deviceId":"testID"}. The online and offline reports
    // share it and differ only in their topic.
    const JsonPtr root(cJSON_CreateObject());
    cJSON_AddStringToObject(root.get(), "deviceId", deviceId().c_str());
    return printed(root.get());
}

// A null argument becomes "", so the key is still written, with an empty value, and cJSON is never
// handed a null string.
const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

DeviceReport mqtt_online_report()
{
    return {topicWith("/online"), devicePayload()};
}

DeviceReport mqtt_offline_report()
{
    return {topicWith("/offline"), devicePayload()};
}

DeviceReport mqtt_device_properties_report(const char* ip, const char* sysVersion,
                                           const char* deviceModel, const char* companyCode)
{
    const JsonPtr root(cJSON_CreateObject());
    cJSON_AddStringToObject(root.get(), "deviceId", deviceId().c_str());
    // The four properties are nested under "properties" in this order. With all null arguments the
    // result is
    // {"deviceId":"testID","properties":{"ip":"","sysVersion":"","deviceModel":"","companyCode":""}}.
    cJSON* properties = cJSON_AddObjectToObject(root.get(), "properties");
    cJSON_AddStringToObject(properties, "ip", orEmpty(ip));
    cJSON_AddStringToObject(properties, "sysVersion", orEmpty(sysVersion));
    cJSON_AddStringToObject(properties, "deviceModel", orEmpty(deviceModel));
    cJSON_AddStringToObject(properties, "companyCode", orEmpty(companyCode));
    return {topicWith("/properties/report"), printed(root.get())};
}

// Has an empty body, like mqtt_deinit, so calling it, skipping it or repeating it changes nothing.
void mqtt_init() {}

int mqtt_pulish_online()
{
    const DeviceReport report = mqtt_online_report();
    // report outlives the call, so both c_str() pointers stay valid while mqtt_publish runs. Every
    // report is sent with retain false.
    return mqtt_publish(report.topic.c_str(), report.payload.c_str(), false);
}

int mqtt_publish_device_properties(const char* ip, const char* sysVersion, const char* deviceModel,
                                   const char* companyCode)
{
    const DeviceReport report =
        mqtt_device_properties_report(ip, sysVersion, deviceModel, companyCode);
    return mqtt_publish(report.topic.c_str(), report.payload.c_str(), false);
}

int mqtt_pulish_offline()
{
    const DeviceReport report = mqtt_offline_report();
    return mqtt_publish(report.topic.c_str(), report.payload.c_str(), false);
}

void mqtt_deinit() {}

// No broker exists: the enable switch is read, and nothing is sent whatever
// it says.
int mqtt_publish(const char*, const char*, bool)
{
    getCfgValue("mqtt", "enable", 0);
    return 0;
}
