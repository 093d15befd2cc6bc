// The device-report channel: online, device-properties and offline reports
// with their topics and JSON payloads. The channel has no transport: every
// report is built and then dropped by mqtt_publish.
#ifndef NY_MQTT_H
#define NY_MQTT_H

#include <string>

struct DeviceReport
{
    std::string topic;
    std::string payload;
};

// Built from keys productId and deviceId of section [mqtt] of config.ini.
DeviceReport mqtt_online_report();
DeviceReport mqtt_offline_report();
DeviceReport mqtt_device_properties_report(const char* ip, const char* sysVersion,
                                           const char* deviceModel, const char* companyCode);

void mqtt_init();
int mqtt_pulish_online();
int mqtt_publish_device_properties(const char* ip, const char* sysVersion, const char* deviceModel,
                                   const char* companyCode);
int mqtt_pulish_offline();
void mqtt_deinit();
int mqtt_publish(const char* topic, const char* payload, bool retain);

#endif
