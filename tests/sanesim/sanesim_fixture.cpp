/*
 * Implements the helpers and the SaneSimTest fixture that the backend tests share. startBackend
 * writes the scenario into the fixture's temporary folder, points TAVSANESIM_SCENARIO at it,
 * initialises the backend and opens the first device, and TearDown undoes these steps in reverse
 * order. The option helpers turn an option name into its number by scanning the descriptors, then
 * call the control entry point with suitably sized buffers. readFrame drains one started frame.
 */
#include "sanesim_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// A file that cannot be opened gives an empty string, which the log tests rely on when they check
// that a log was cleared.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

bool holdsHanCharacters(const std::string& utf8)
{
    // Every character of the CJK blocks starts with a byte from 0xE3 to 0xE9.
    for (unsigned char byte : utf8)
        if (byte >= 0xE3 && byte <= 0xE9)
            return true;
    // Plain ASCII, and other multibyte characters whose lead byte is outside that range, give
    // false.
    return false;
}

void SaneSimTest::TearDown()
{
    // The handle is closed before exit, and the environment variable is cleared last, so a later
    // startBackend with no scenario does not pick up this test's file.
    if (m_handle != nullptr) {
        sane_tavsanesim_close(m_handle);
    }
    if (m_started) {
        sane_tavsanesim_exit();
    }
    unsetenv("TAVSANESIM_SCENARIO");
}

void SaneSimTest::startBackend(const std::string& scenarioJson)
{
    // An empty scenario clears the variable instead of writing an empty file; with a scenario, the
    // file is always written to the same name in m_dir.
    if (scenarioJson.empty()) {
        unsetenv("TAVSANESIM_SCENARIO");
    } else {
        const std::string path = m_dir.file("scenario.json");
        writeFile(path, scenarioJson);
        setenv("TAVSANESIM_SCENARIO", path.c_str(), 1);
    }
    // Init is called only after the variable is set or cleared. The empty device name opens the
    // first device.
    ASSERT_EQ(sane_tavsanesim_init(nullptr, nullptr), SANE_STATUS_GOOD);
    m_started = true;
    ASSERT_EQ(sane_tavsanesim_open("", &m_handle), SANE_STATUS_GOOD);
}

int SaneSimTest::optionNumber(const std::string& name) const
{
    SANE_Int count = 0;
    // Option 0 answers with the option count, and the names are searched from 1 to count - 1. A
    // missing name records a failure and returns -1, which the callers pass on to the backend
    // unchanged.
    sane_tavsanesim_control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* desc = sane_tavsanesim_get_option_descriptor(m_handle, n);
        if (desc != nullptr && desc->name != nullptr && name == desc->name) {
            return n;
        }
    }
    ADD_FAILURE() << "no option " << name;
    return -1;
}

SANE_Status SaneSimTest::setWord(const std::string& name, SANE_Word value, SANE_Int* info)
{
    return sane_tavsanesim_control_option(m_handle, optionNumber(name), SANE_ACTION_SET_VALUE,
                                          &value, info);
}

SANE_Status SaneSimTest::setText(const std::string& name, const std::string& value, SANE_Int* info)
{
    // The copy has no terminator of its own: the 256 added zeros terminate the text and pad the
    // buffer, so a backend that reads a fixed-size string stays inside the allocation.
    std::vector<char> buffer(value.begin(), value.end());
    buffer.resize(buffer.size() + 256, '\0');
    return sane_tavsanesim_control_option(m_handle, optionNumber(name), SANE_ACTION_SET_VALUE,
                                          buffer.data(), info);
}

SANE_Word SaneSimTest::getWord(const std::string& name, int action)
{
    SANE_Word value = -1;
    EXPECT_EQ(sane_tavsanesim_control_option(m_handle, optionNumber(name), action, &value, nullptr),
              SANE_STATUS_GOOD)
        << name;
    return value;
}

std::string SaneSimTest::getText(const std::string& name, int action)
{
    const int number = optionNumber(name);
    const SANE_Option_Descriptor* desc = sane_tavsanesim_get_option_descriptor(m_handle, number);
    if (desc == nullptr) {
        ADD_FAILURE() << "no descriptor of " << name;
        return {};
    }
    // Twice the descriptor size plus 4 zeros leaves room for an answer longer than the descriptor
    // allows, and the text returned stops at the first zero.
    std::vector<char> buffer(static_cast<size_t>(desc->size) * 2 + 4, '\0');
    EXPECT_EQ(sane_tavsanesim_control_option(m_handle, number, action, buffer.data(), nullptr),
              SANE_STATUS_GOOD)
        << name;
    return buffer.data();
}

bool SaneSimTest::isActive(const std::string& name) const
{
    const SANE_Option_Descriptor* desc =
        sane_tavsanesim_get_option_descriptor(m_handle, optionNumber(name));
    // A missing descriptor counts as inactive.
    return desc != nullptr && !(desc->cap & SANE_CAP_INACTIVE);
}

SANE_Int SaneSimTest::readFrame(std::vector<uint8_t>& data, SANE_Int chunk)
{
    data.clear();
    std::vector<uint8_t> buffer(static_cast<size_t>(chunk));
    // The loop ends only on a status other than GOOD, which is usually EOF and is returned. data
    // keeps every byte delivered before that status, so an error mid-frame leaves the partial data
    // for the caller to check.
    for (;;) {
        SANE_Int length = 0;
        const SANE_Int status = sane_tavsanesim_read(m_handle, buffer.data(), chunk, &length);
        if (status != SANE_STATUS_GOOD) {
            return status;
        }
        data.insert(data.end(), buffer.begin(), buffer.begin() + length);
    }
}
