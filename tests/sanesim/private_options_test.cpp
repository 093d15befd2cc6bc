/*
 * Checks the backend's numbered private options, reached through the control entry point with an
 * option id instead of a descriptor name. The tests cover read-only device texts and counters,
 * roller-count reset, login against a scenario's credentials, the gamma table round trip, log
 * export and the refusals for bad numbers or actions. Each test first calls startBackend,
 * optionally with a JSON scenario, and then works on the fixture's open handle. Texts and login
 * data travel in fixed PRIVATE_TEXT_SIZE char blocks, and the gamma table travels in a
 * GAMMA_TABLE_SIZE byte block.
 */
#include "sanesim_fixture.h"

#include <array>
#include <cstring>

namespace {

using PrivateOptions = SaneSimTest;

// One device whose serial, model, product id and login pair are what the text, integer and login
// tests below expect to read back or to be accepted.
constexpr const char* kCredentials = R"({"devices": [
    {"name": "TavScan-S600 A", "serial": "SER-A", "model": "TavScan S600", "product_id": 4660,
     "user": "user", "password": "s3cret"}]})";

// Builds the login block: the user string at offset 0 and the password at LOGIN_PASSWORD_OFFSET,
// each with its terminating zero, and zeros everywhere else. Both strings must fit their slots,
// because nothing here checks their lengths.
std::array<char, PRIVATE_TEXT_SIZE> loginBlock(const std::string& user, const std::string& password)
{
    std::array<char, PRIVATE_TEXT_SIZE> block{};
    std::memcpy(block.data(), user.c_str(), user.size() + 1);
    std::memcpy(block.data() + LOGIN_PASSWORD_OFFSET, password.c_str(), password.size() + 1);
    return block;
}

// Passes nullptr for the info word, so these tests never see the reload flags.
SANE_Status control(SANE_Handle handle, int option, int action, void* value)
{
    return sane_tavsanesim_control_option(handle, option, action, value, nullptr);
}

TEST_F(PrivateOptions, TextsComeFromTheDeviceAndFitTheirBuffer)
{
    startBackend(kCredentials);
    // Expected texts come from kCredentials. A nullptr entry checks only that the text is
    // non-empty and short, because its content is not fixed by the scenario.
    const std::pair<int, const char*> texts[] = {
        {OPT_ID_SERIAL_NUMBER, "SER-A"},
        {OPT_ID_DEVICE_MODEL, "TavScan S600"},
        {OPT_ID_DRIVER_VERSION, nullptr},
        {OPT_ID_FIRMWARE_NUMBER, nullptr},
        {OPT_ID_IP, nullptr},
        {OPT_ID_INITIAL_STARTUP_TIME, nullptr},
        {OPT_ID_INFO_884B, nullptr},
        {OPT_ID_INFO_884C, nullptr},
        {OPT_ID_INFO_884D, nullptr},
        {OPT_ID_INFO_884E, nullptr},
        {OPT_ID_INFO_884F, nullptr},
        {OPT_ID_INFO_8850, nullptr},
        {OPT_ID_INFO_8859, nullptr},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.first);
        std::array<char, PRIVATE_TEXT_SIZE> buffer{};
        ASSERT_EQ(control(handle(), text.first, SANE_ACTION_GET_VALUE, buffer.data()),
                  SANE_STATUS_GOOD);
        // strnlen is bounded by the buffer size, so an unterminated answer still gives a length
        // instead of reading past the array.
        const size_t length = strnlen(buffer.data(), buffer.size());
        EXPECT_GT(length, 0u);
        EXPECT_LT(length, 32u) << "fits the device record's fields";
        if (text.second != nullptr) {
            EXPECT_STREQ(buffer.data(), text.second);
        }
        // Every text option is read-only, so writing back the value just read is still refused.
        EXPECT_EQ(control(handle(), text.first, SANE_ACTION_SET_VALUE, buffer.data()),
                  SANE_STATUS_INVAL);
    }
}

TEST_F(PrivateOptions, CountersAndProductId)
{
    startBackend(kCredentials);
    // The product id and the history count come from the scenario; roller life 200000 and roller
    // count 0 are what a device gets when its scenario has no roller keys.
    const std::pair<int, SANE_Int> integers[] = {{OPT_ID_PRODUCT_ID, 4660},
                                                 {OPT_ID_ROLLER_LIFE, 200000},
                                                 {OPT_ID_ROLLER_COUNT, 0},
                                                 {OPT_ID_HISTORY_COUNT, 12480},
                                                 {OPT_ID_INFO_8852, 1}};
    for (const auto& integer : integers) {
        SANE_Int value = -1;
        ASSERT_EQ(control(handle(), integer.first, SANE_ACTION_GET_VALUE, &value),
                  SANE_STATUS_GOOD);
        EXPECT_EQ(value, integer.second) << integer.first;
    }

    // Two sheets fed move both counters; only 0 resets the roller count.
    for (int i = 0; i < 4; ++i) {
        // In the default duplex mode each sheet gives two frames, so four starts feed two sheets.
        ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    }
    SANE_Int value = 0;
    control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 2);
    control(handle(), OPT_ID_HISTORY_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 12482);
    // A reset accepts only 0; any other value, such as 5, is refused and the count stays at 2.
    SANE_Int reset = 5;
    EXPECT_EQ(control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_SET_VALUE, &reset),
              SANE_STATUS_INVAL);
    reset = 0;
    EXPECT_EQ(control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_SET_VALUE, &reset),
              SANE_STATUS_GOOD);
    control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 0);
}

// Each device of a scenario starts from its own roller count and reports its
// own roller life; one without those keys keeps the defaults.
TEST_F(PrivateOptions, RollerValuesComeFromEachDevicesScenario)
{
    // The first device, "worn", is the one startBackend opens. A roller_life of 0 is kept as
    // given, not replaced by the default.
    startBackend(R"({"devices": [
        {"name": "worn", "roller_count": 199998, "roller_life": 200000},
        {"name": "no life", "roller_count": 7, "roller_life": 0},
        {"name": "plain"}]})");
    struct Row
    {
        const char* device;
        SANE_Int count;
        SANE_Int life;
    };
    const Row rows[] = {{"worn", 199998, 200000}, {"no life", 7, 0}, {"plain", 0, 200000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        // "worn" is already open as the fixture handle; the other devices get their own handle,
        // which is closed at the end of each row.
        SANE_Handle device = handle();
        if (std::string(row.device) != "worn") {
            ASSERT_EQ(sane_tavsanesim_open(row.device, &device), SANE_STATUS_GOOD);
        }
        SANE_Int count = -1;
        SANE_Int life = -1;
        EXPECT_EQ(control(device, OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &count),
                  SANE_STATUS_GOOD);
        EXPECT_EQ(control(device, OPT_ID_ROLLER_LIFE, SANE_ACTION_GET_VALUE, &life),
                  SANE_STATUS_GOOD);
        EXPECT_EQ(count, row.count);
        EXPECT_EQ(life, row.life);
        if (device != handle()) {
            sane_tavsanesim_close(device);
        }
    }

    // Sheets fed count on from the scenario's value, up to and past the life;
    // a reset goes to 0 and the life stays.
    for (int i = 0; i < 6; ++i) {
        // Six starts are three duplex sheets on "worn": 199998 + 3 = 200001, so the count passes
        // the life without being stopped or wrapped.
        ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    }
    SANE_Int value = 0;
    control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 200001);
    SANE_Int reset = 0;
    ASSERT_EQ(control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_SET_VALUE, &reset),
              SANE_STATUS_GOOD);
    control(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 0);
    control(handle(), OPT_ID_ROLLER_LIFE, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 200000);
    // Roller life is read-only, even when the value written is the one just read.
    EXPECT_EQ(control(handle(), OPT_ID_ROLLER_LIFE, SANE_ACTION_SET_VALUE, &value),
              SANE_STATUS_INVAL);
}

// The counter is the scenario's again when the device is opened anew.
TEST_F(PrivateOptions, RollerCountStartsAgainAtEachOpen)
{
    // "other" is listed first so that it becomes the fixture handle, and "worn" is opened
    // separately to be closed and opened again.
    startBackend(R"({"devices": [{"name": "other"},
                                 {"name": "worn", "roller_count": 10, "roller_life": 10}]})");
    SANE_Handle worn = nullptr;
    ASSERT_EQ(sane_tavsanesim_open("worn", &worn), SANE_STATUS_GOOD);
    // A single start already counts the sheet: 10 becomes 11.
    ASSERT_EQ(sane_tavsanesim_start(worn), SANE_STATUS_GOOD);
    SANE_Int value = 0;
    control(worn, OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 11);
    sane_tavsanesim_close(worn);
    // After close and a fresh open, the count goes back to the scenario's 10, so fed sheets do not
    // carry over between opens.
    ASSERT_EQ(sane_tavsanesim_open("worn", &worn), SANE_STATUS_GOOD);
    control(worn, OPT_ID_ROLLER_COUNT, SANE_ACTION_GET_VALUE, &value);
    EXPECT_EQ(value, 10);
    sane_tavsanesim_close(worn);
}

TEST_F(PrivateOptions, LoginChecksTheDevicesCredentials)
{
    struct Row
    {
        const char* user;
        const char* password;
        SANE_Status status;
    };
    // A wrong password, a wrong user or an empty password are each denied; only the exact pair
    // from kCredentials passes.
    const Row rows[] = {
        {"user", "s3cret", SANE_STATUS_GOOD},
        {"user", "wrong", SANE_STATUS_ACCESS_DENIED},
        {"admin", "s3cret", SANE_STATUS_ACCESS_DENIED},
        {"user", "", SANE_STATUS_ACCESS_DENIED},
    };
    startBackend(kCredentials);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.user) + "/" + row.password);
        auto block = loginBlock(row.user, row.password);
        EXPECT_EQ(control(handle(), OPT_ID_LOGIN, SANE_ACTION_SET_VALUE, block.data()), row.status);
    }
    // A block with no terminating zero anywhere is refused as invalid rather than denied.
    std::array<char, PRIVATE_TEXT_SIZE> unterminated{};
    unterminated.fill('u');
    EXPECT_EQ(control(handle(), OPT_ID_LOGIN, SANE_ACTION_SET_VALUE, unterminated.data()),
              SANE_STATUS_INVAL);
    // Logout takes an all-zero block and succeeds after the rows above, the first of which logged
    // in.
    std::array<char, PRIVATE_TEXT_SIZE> zeros{};
    EXPECT_EQ(control(handle(), OPT_ID_LOGOUT, SANE_ACTION_SET_VALUE, zeros.data()),
              SANE_STATUS_GOOD);
}

TEST_F(PrivateOptions, DeviceWithoutCredentialsRefusesEveryLogin)
{
    // The default scenario has no credentials, so even a user with an empty password is denied.
    startBackend();
    auto block = loginBlock("user", "");
    EXPECT_EQ(control(handle(), OPT_ID_LOGIN, SANE_ACTION_SET_VALUE, block.data()),
              SANE_STATUS_ACCESS_DENIED);
}

// The block holds 256-byte tables at offsets 32, 288, 544, 800 and 1056. Index 32 + v is entry v
// of the first table, and 1056 + 255 is the last entry of the fifth.
TEST_F(PrivateOptions, GammaTableRoundTrips)
{
    startBackend();
    std::array<uint8_t, GAMMA_TABLE_SIZE> block{};
    ASSERT_EQ(control(handle(), OPT_ID_GAMMA_TABLE, SANE_ACTION_GET_VALUE, block.data()),
              SANE_STATUS_GOOD);
    EXPECT_EQ(block[32], 0);
    EXPECT_EQ(block[32 + 200], 200) << "identity tables at start";
    EXPECT_EQ(block[1056 + 255], 255);
    // Fills every byte, header included, with a descending pattern: index 0 gets 255 and index 300
    // gets 255 - 44 = 211, so the round trip must keep every position.
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(255 - i % 256);
    }
    ASSERT_EQ(control(handle(), OPT_ID_GAMMA_TABLE, SANE_ACTION_SET_VALUE, block.data()),
              SANE_STATUS_GOOD);
    std::array<uint8_t, GAMMA_TABLE_SIZE> back{};
    ASSERT_EQ(control(handle(), OPT_ID_GAMMA_TABLE, SANE_ACTION_GET_VALUE, back.data()),
              SANE_STATUS_GOOD);
    EXPECT_EQ(back, block);
}

// A log option is read by putting a file path in the value buffer; the backend writes the log
// there. Writing an all-zero block clears the log, so the next read writes an empty file.
TEST_F(PrivateOptions, LogsAreWrittenToTheGivenPathAndCleared)
{
    startBackend(kCredentials);
    // One start and one login come first, so both logs have content and the password has passed
    // through the backend.
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    auto block = loginBlock("user", "s3cret");
    control(handle(), OPT_ID_LOGIN, SANE_ACTION_SET_VALUE, block.data());

    for (int option : {OPT_ID_DRIVER_LOG, OPT_ID_DEVICE_LOG}) {
        SCOPED_TRACE(option);
        const std::string path = m_dir.file("log-" + std::to_string(option) + ".txt");
        std::array<char, PRIVATE_TEXT_SIZE> value{};
        std::memcpy(value.data(), path.c_str(), path.size() + 1);
        ASSERT_EQ(control(handle(), option, SANE_ACTION_GET_VALUE, value.data()), SANE_STATUS_GOOD);
        const std::string log = readFile(path);
        EXPECT_FALSE(log.empty());
        // The login above sent "s3cret", so finding it in either log fails the test.
        EXPECT_EQ(log.find("s3cret"), std::string::npos) << "no password in a log";

        std::array<char, PRIVATE_TEXT_SIZE> zeros{};
        ASSERT_EQ(control(handle(), option, SANE_ACTION_SET_VALUE, zeros.data()), SANE_STATUS_GOOD);
        ASSERT_EQ(control(handle(), option, SANE_ACTION_GET_VALUE, value.data()), SANE_STATUS_GOOD);
        EXPECT_TRUE(readFile(path).empty());
    }

    // A path into a folder that does not exist gives an I/O error, while an empty path is refused
    // as invalid.
    std::array<char, PRIVATE_TEXT_SIZE> missingFolder{};
    const std::string bad = m_dir.file("no-such-folder/log.txt");
    std::memcpy(missingFolder.data(), bad.c_str(), bad.size() + 1);
    EXPECT_EQ(control(handle(), OPT_ID_DEVICE_LOG, SANE_ACTION_GET_VALUE, missingFolder.data()),
              SANE_STATUS_IO_ERROR);
    std::array<char, PRIVATE_TEXT_SIZE> empty{};
    EXPECT_EQ(control(handle(), OPT_ID_DRIVER_LOG, SANE_ACTION_GET_VALUE, empty.data()),
              SANE_STATUS_INVAL);
}

TEST_F(PrivateOptions, UnknownNumbersAndDefaultsAreRefused)
{
    startBackend();
    SANE_Int value = 0;
    // A number that belongs to no option is refused on read.
    EXPECT_EQ(control(handle(), 0x8851, SANE_ACTION_GET_VALUE, &value), SANE_STATUS_INVAL);
    // Asking for a default value, or passing a null value pointer, is refused even for an option
    // that reads fine otherwise.
    EXPECT_EQ(control(handle(), OPT_ID_PRODUCT_ID, SANE_ACTION_GET_DEFAULT_VALUE, &value),
              SANE_STATUS_INVAL);
    EXPECT_EQ(control(handle(), OPT_ID_PRODUCT_ID, SANE_ACTION_GET_VALUE, nullptr),
              SANE_STATUS_INVAL);
}

} // namespace
