// Drives the backend through its SANE entry points, with a scenario written
// by the test.
#ifndef SANESIM_FIXTURE_H
#define SANESIM_FIXTURE_H

#include "sane_ui_types.h"

#include <gtest/gtest.h>
#include <sane/sane.h>

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
SANE_Status sane_tavsanesim_init(SANE_Int* versionCode, SANE_Auth_Callback authorize);
void sane_tavsanesim_exit(void);
SANE_Status sane_tavsanesim_get_devices(const SANE_Device*** deviceList, SANE_Bool localOnly);
SANE_Status sane_tavsanesim_open(SANE_String_Const name, SANE_Handle* handle);
void sane_tavsanesim_close(SANE_Handle handle);
const SANE_Option_Descriptor* sane_tavsanesim_get_option_descriptor(SANE_Handle handle,
                                                                    SANE_Int option);
SANE_Status sane_tavsanesim_control_option(SANE_Handle handle, SANE_Int option, SANE_Int action,
                                           void* value, SANE_Int* info);
SANE_Int sane_tavsanesim_get_parameters(SANE_Handle handle, SANE_Parameters* params);
SANE_Int sane_tavsanesim_start(SANE_Handle handle);
SANE_Int sane_tavsanesim_read(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength,
                              SANE_Int* length);
void sane_tavsanesim_cancel(SANE_Handle handle);
SANE_Status sane_tavsanesim_set_io_mode(SANE_Handle handle, SANE_Bool nonBlocking);
SANE_Status sane_tavsanesim_get_select_fd(SANE_Handle handle, SANE_Int* fd);
SANE_String_Const sane_tavsanesim_strstatus(SANE_Int status);
}

// A private temporary folder that is removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

class SaneSimTest : public ::testing::Test
{
protected:
    void TearDown() override;

    // Starts the backend with a scenario (empty: the default one) and opens
    // the first device.
    void startBackend(const std::string& scenarioJson = {});
    SANE_Handle handle() const { return m_handle; }

    int optionNumber(const std::string& name) const;
    SANE_Status setWord(const std::string& name, SANE_Word value, SANE_Int* info = nullptr);
    SANE_Status setText(const std::string& name, const std::string& value,
                        SANE_Int* info = nullptr);
    SANE_Word getWord(const std::string& name, int action = SANE_ACTION_GET_VALUE);
    std::string getText(const std::string& name, int action = SANE_ACTION_GET_VALUE);
    bool isActive(const std::string& name) const;

    // Reads one started frame whole; the status that ended it comes back too.
    SANE_Int readFrame(std::vector<uint8_t>& data, SANE_Int chunk = 65536);

    TempDir m_dir;

private:
    SANE_Handle m_handle = nullptr;
    bool m_started = false;
};

#endif
