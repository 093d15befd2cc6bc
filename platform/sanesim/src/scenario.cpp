/*
 * Builds the test scenario of the simulated backend from JSON, starting from a default of two
 * devices. loadScenario takes a file path from the environment and falls back to the default when
 * the variable is unset or empty; otherwise it hands the file text to parseScenario. parseScenario
 * resets the scenario to the default, reads two top-level flags directly, then chains Reader
 * calls, each of which fills one part of the Scenario. Reader writes the first failure into the
 * caller's error string, and the chain stops there, so the error names only that problem. Keys
 * that are missing keep the default values.
 */
#include "scenario.h"
#include "status_text.h"

#include "cjson_ptr.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace tavsanesim {

const char* const kScenarioVariable = "TAVSANESIM_SCENARIO";

// A key with a number of zero or more matches by number alone, even if it also has a name. A key
// without a number matches by SANE name, and never matches a null name, such as a private option
// looked up by number only.
bool OptionKey::matches(int optionNumber, const char* optionName) const
{
    if (number >= 0) {
        return number == optionNumber;
    }
    return optionName != nullptr && name == optionName;
}

// The second device is a copy of the first, so it shares every field except name and serial.
Scenario defaultScenario()
{
    Scenario scenario;
    DeviceSpec first;
    first.name = "TavScan-S600 1";
    first.serialNumber = "SIM600A0001";
    DeviceSpec second = first;
    second.name = "TavScan-S600 2";
    second.serialNumber = "SIM600A0002";
    scenario.devices = {first, second};
    return scenario;
}

namespace {

using JsonPtr = nybase::CjsonPtr;

// Holds a reference to the caller's error string. Every read method answers false on failure after
// fail has written the message there, and so the parse stops at the first failure.
class Reader
{
public:
    explicit Reader(std::string& error) : m_error(error) {}

    bool fail(const std::string& what)
    {
        m_error = what;
        return false;
    }

    // The value under key, when it is of its kind; a missing key leaves found
    // null and is no error, a value of another kind is.
    bool find(const cJSON* object, const char* key, cJSON_bool (*isKind)(const cJSON*),
              const std::string& wrongKind, const cJSON*& found)
    {
        found = cJSON_GetObjectItemCaseSensitive(object, key);
        // The fail call runs only when the key exists and is of the wrong kind. It records the
        // message and yields false.
        return found == nullptr || isKind(found) || fail(wrongKind);
    }

    // Hands every entry of the list or object under key to readEntry, which
    // stops the reading by answering false.
    template <typename ReadEntry>
    bool readEach(const cJSON* object, const char* key, cJSON_bool (*isKind)(const cJSON*),
                  const std::string& wrongKind, ReadEntry readEntry)
    {
        const cJSON* found = nullptr;
        if (!find(object, key, isKind, wrongKind, found)) {
            return false;
        }
        const cJSON* entry = nullptr;
        // cJSON_ArrayForEach walks the children of both lists and objects, so readEach serves list
        // keys and object-keyed maps alike. A missing key leaves found null and the loop does
        // nothing.
        cJSON_ArrayForEach(entry, found)
        {
            if (!readEntry(entry)) {
                return false;
            }
        }
        return true;
    }

    // Hands the value under key to take, when there is one; take answers
    // false to fail.
    template <typename Take>
    bool readOne(const cJSON* object, const char* key, cJSON_bool (*isKind)(const cJSON*),
                 const char* kindName, Take take)
    {
        const cJSON* item = nullptr;
        if (!find(object, key, isKind, std::string("\"") + key + "\" must be " + kindName, item)) {
            return false;
        }
        return item == nullptr || take(item);
    }

    bool readInt(const cJSON* object, const char* key, int& out)
    {
        return readOne(object, key, cJSON_IsNumber, "a number", [&out](const cJSON* item) {
            // valueint is cJSON's integer form of the number, so fractional values are cut rather
            // than refused.
            out = item->valueint;
            return true;
        });
    }

    bool readString(const cJSON* object, const char* key, std::string& out)
    {
        return readOne(object, key, cJSON_IsString, "a text", [&out](const cJSON* item) {
            out = item->valuestring;
            return true;
        });
    }

    bool readIntSet(const cJSON* object, const char* key, std::set<int>& out)
    {
        const std::string wrongKind = std::string("\"") + key + "\" must be a list of numbers";
        // Values are merged into the set, so a repeated sheet number counts once. One entry that
        // is not a number fails the whole list.
        return readEach(object, key, cJSON_IsArray, wrongKind, [&](const cJSON* entry) {
            if (!cJSON_IsNumber(entry)) {
                return fail(wrongKind);
            }
            out.insert(entry->valueint);
            return true;
        });
    }

    // A status given as a number or by its name ("IO_ERROR", "DOUBLE_FEED").
    bool readStatus(const cJSON* object, int& out)
    {
        // Unlike the other fields, status is required: a missing key is neither a number nor a
        // string and ends in the failure below.
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, "status");
        if (cJSON_IsNumber(item)) {
            out = item->valueint;
            return true;
        }
        if (cJSON_IsString(item) && statusFromName(item->valuestring, out)) {
            return true;
        }
        return fail("\"status\" must be a status number or name");
    }

    bool readDevices(const cJSON* root, Scenario& scenario)
    {
        // A list given replaces the default devices, an empty one included.
        if (cJSON_IsArray(cJSON_GetObjectItemCaseSensitive(root, "devices"))) {
            scenario.devices.clear();
        }
        int index = 0;
        return readEach(root, "devices", cJSON_IsArray, "\"devices\" must be a list",
                        [&](const cJSON* entry) {
                            ++index;
                            DeviceSpec setup;
                            setup.name = "TavScan-S600 " + std::to_string(index);
                            // The serial is built from index plus 1000 with its first digit
                            // dropped. Index 3 gives "1003", then "003", then "SIM600A003". Name
                            // and serial are defaults that the entry's own keys may override.
                            setup.serialNumber = "SIM600A" + std::to_string(1000 + index).substr(1);
                            if (!cJSON_IsObject(entry) || !readString(entry, "name", setup.name) ||
                                !readString(entry, "vendor", setup.vendor) ||
                                !readString(entry, "model", setup.model) ||
                                !readString(entry, "serial", setup.serialNumber) ||
                                !readInt(entry, "product_id", setup.productId) ||
                                !readInt(entry, "roller_count", setup.rollerCount) ||
                                !readInt(entry, "roller_life", setup.rollerLife) ||
                                !readString(entry, "user", setup.user) ||
                                !readString(entry, "password", setup.password)) {
                                // When the entry is not an object, no reader has set a message
                                // yet, so the fallback text is used. Otherwise the reader's
                                // message gets the device number as a prefix.
                                return fail("device " + std::to_string(index) + ": " +
                                            (m_error.empty() ? "must be an object" : m_error));
                            }
                            scenario.devices.push_back(setup);
                            return true;
                        });
    }

    static OptionKey keyFrom(const std::string& text)
    {
        OptionKey key;
        char* end = nullptr;
        // Base 0 lets strtol take decimal, hex with a 0x prefix, and octal with a leading zero.
        // "0x10" becomes number 16. Text that is not wholly a number, such as "resolution",
        // becomes a name.
        const long number = std::strtol(text.c_str(), &end, 0);
        if (!text.empty() && end != nullptr && *end == '\0') {
            key.number = static_cast<int>(number);
        } else {
            key.name = text;
        }
        return key;
    }

    bool readGetFailures(const cJSON* root, Scenario& scenario)
    {
        return readEach(root, "get_failures", cJSON_IsArray, "\"get_failures\" must be a list",
                        [&](const cJSON* entry) {
                            if (cJSON_IsNumber(entry)) {
                                // A JSON number is used as an option number directly, and a string
                                // goes through keyFrom.
                                scenario.getFailures.push_back(OptionKey{entry->valueint, {}});
                            } else if (cJSON_IsString(entry)) {
                                scenario.getFailures.push_back(keyFrom(entry->valuestring));
                            } else {
                                return fail("\"get_failures\" holds option names or numbers");
                            }
                            return true;
                        });
    }

    bool readStartValues(const cJSON* root, Scenario& scenario)
    {
        return readEach(root, "start_values", cJSON_IsObject,
                        "\"start_values\" must be an object keyed by option name",
                        [&](const cJSON* entry) {
                            StartValue value;
                            // Start values are keyed by option name only. The object key is kept
                            // as written and is not passed through keyFrom.
                            value.option = entry->string;
                            if (cJSON_IsString(entry)) {
                                value.isText = true;
                                value.text = entry->valuestring;
                            } else if (cJSON_IsNumber(entry)) {
                                value.word = entry->valueint;
                            } else {
                                return fail("a start value is a text or a whole number");
                            }
                            scenario.startValues.push_back(value);
                            return true;
                        });
    }

    bool readSetOutcomes(const cJSON* root, Scenario& scenario)
    {
        static const std::map<std::string, SetOutcome::Kind> kinds = {
            {"GOOD", SetOutcome::Kind::Good},     {"UNSUPPORTED", SetOutcome::Kind::Unsupported},
            {"INVAL", SetOutcome::Kind::Invalid}, {"INEXACT", SetOutcome::Kind::Inexact},
            {"RELOAD", SetOutcome::Kind::Reload},
        };
        return readEach(
            root, "set_outcomes", cJSON_IsObject,
            "\"set_outcomes\" must be an object keyed by option", [&](const cJSON* entry) {
                SetOutcome outcome;
                outcome.option = keyFrom(entry->string);
                // An outcome is either a bare status name, as in "INVAL", or an object with
                // "status" and an optional "value". A bare string has no "value" member, so it
                // never carries a forced value.
                const cJSON* kind = cJSON_IsString(entry)
                                        ? entry
                                        : cJSON_GetObjectItemCaseSensitive(entry, "status");
                const auto found =
                    cJSON_IsString(kind) ? kinds.find(kind->valuestring) : kinds.end();
                if (found == kinds.end()) {
                    return fail(std::string("set outcome of \"") + entry->string +
                                "\" must be GOOD, UNSUPPORTED, INVAL, INEXACT or RELOAD");
                }
                outcome.kind = found->second;
                const cJSON* value = cJSON_GetObjectItemCaseSensitive(entry, "value");
                if (cJSON_IsNumber(value)) {
                    outcome.hasWord = true;
                    // The number is taken through valuedouble and cut to a SANE_Word, which keeps
                    // the raw word that a FIXED option uses.
                    outcome.word = static_cast<SANE_Word>(value->valuedouble);
                } else if (cJSON_IsString(value)) {
                    outcome.text = value->valuestring;
                } else if (outcome.kind == SetOutcome::Kind::Inexact) {
                    return fail(std::string("INEXACT outcome of \"") + entry->string +
                                "\" needs the \"value\" taken");
                }
                scenario.setOutcomes.push_back(outcome);
                return true;
            });
    }

    bool readStartStatuses(const cJSON* root, Scenario& scenario)
    {
        return readEach(root, "start_statuses", cJSON_IsArray, "\"start_statuses\" must be a list",
                        [&](const cJSON* entry) {
                            StartStatus status;
                            // Each entry must be an object for its keys to be found. The call
                            // number defaults to 0 when it is missing.
                            if (!readInt(entry, "call", status.call) ||
                                !readStatus(entry, status.status)) {
                                return false;
                            }
                            scenario.startStatuses.push_back(status);
                            return true;
                        });
    }

    bool readReadStatuses(const cJSON* root, Scenario& scenario)
    {
        return readEach(root, "read_statuses", cJSON_IsArray, "\"read_statuses\" must be a list",
                        [&](const cJSON* entry) {
                            ReadStatus status;
                            int afterBytes = 0;
                            if (!readInt(entry, "frame", status.frame) ||
                                !readInt(entry, "after_bytes", afterBytes) ||
                                !readStatus(entry, status.status)) {
                                return false;
                            }
                            // The value is read into an int first because readInt fills only ints,
                            // and then it is widened to the long field.
                            status.afterBytes = afterBytes;
                            scenario.readStatuses.push_back(status);
                            return true;
                        });
    }

    bool readVanish(const cJSON* root, Scenario& scenario)
    {
        // Both fields stay 0 when "vanish" is missing. A vanishFrame of 0 never matches a frame,
        // since frames are counted from 1.
        return readOne(root, "vanish", cJSON_IsObject, "an object", [&](const cJSON* vanish) {
            return readInt(vanish, "frame", scenario.vanishFrame) &&
                   readInt(vanish, "after_rows", scenario.vanishAfterRows);
        });
    }

private:
    std::string& m_error;
};

} // namespace

bool parseScenario(const std::string& json, Scenario& scenario, std::string& error)
{
    JsonPtr root(cJSON_Parse(json.c_str()));
    // Text that does not parse and a top level that is not an object share one message.
    if (!root || !cJSON_IsObject(root.get())) {
        error = "the scenario is not a JSON object";
        return false;
    }
    scenario = defaultScenario();
    Reader reader(error);
    const cJSON* top = root.get();
    const cJSON* gap = cJSON_GetObjectItemCaseSensitive(top, "option_gap");
    // Only a JSON true turns the gap on, and any other value or kind counts as false. A skew that
    // is not a number is ignored without an error.
    scenario.optionGap = cJSON_IsTrue(gap);
    const cJSON* skew = cJSON_GetObjectItemCaseSensitive(top, "skew_degrees");
    if (cJSON_IsNumber(skew)) {
        scenario.skewDegrees = skew->valuedouble;
    }
    // The readers run in this order, and the first failure stops the rest, leaving the scenario
    // filled only up to that point.
    return reader.readDevices(top, scenario) && reader.readInt(top, "sheets", scenario.sheets) &&
           reader.readIntSet(top, "double_feed_sheets", scenario.doubleFeedSheets) &&
           reader.readIntSet(top, "blank_frames", scenario.blankFrames) &&
           reader.readGetFailures(top, scenario) && reader.readSetOutcomes(top, scenario) &&
           reader.readStartValues(top, scenario) && reader.readStartStatuses(top, scenario) &&
           reader.readReadStatuses(top, scenario) &&
           reader.readInt(top, "start_delay_ms", scenario.startDelayMs) &&
           reader.readInt(top, "read_delay_ms", scenario.readDelayMs) &&
           reader.readVanish(top, scenario) &&
           reader.readString(top, "call_log", scenario.callLogPath);
}

bool loadScenario(Scenario& scenario, std::string& error)
{
    const char* path = std::getenv(kScenarioVariable);
    // Without a path the default scenario is used and nothing is read from disk.
    if (path == nullptr || *path == '\0') {
        scenario = defaultScenario();
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot read the scenario file ") + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parseScenario(text.str(), scenario, error)) {
        // The file path is placed before the parser's message so the error names the file.
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

} // namespace tavsanesim
