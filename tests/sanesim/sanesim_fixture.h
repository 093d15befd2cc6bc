// Drives the backend through its SANE entry points, with a scenario written
// by the test.
#ifndef SANESIM_FIXTURE_H
#define SANESIM_FIXTURE_H

#include "entry_points.h"
#include "sane_ui_types.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sane/sane.h>

#include <cstdint>
#include <string>
#include <vector>

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// True when the UTF-8 text holds a Chinese character.
bool holdsHanCharacters(const std::string& utf8);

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

    nytest::TempFolder m_dir;

private:
    SANE_Handle m_handle = nullptr;
    bool m_started = false;
};

#endif
