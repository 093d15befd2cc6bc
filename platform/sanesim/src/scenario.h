// Test scenario of the simulated backend, read from the JSON file that the
// environment variable TAVSANESIM_SCENARIO names.
#ifndef TAVSANESIM_SCENARIO_H
#define TAVSANESIM_SCENARIO_H

#include <sane/sane.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavsanesim {

extern const char* const kScenarioVariable;

struct DeviceSpec
{
    std::string name;
    std::string vendor = "Pelmor";
    std::string model = "TavScan S600";
    std::string serialNumber;
    int productId = 0x0600;
    // Sheets on the roller when the device is opened, and its rated life.
    int rollerCount = 0;
    int rollerLife = 200000;
    // Device credentials; an empty user refuses every login.
    std::string user;
    std::string password;
};

// An option named either by its SANE name or by its number.
struct OptionKey
{
    int number = -1;
    std::string name;

    bool matches(int optionNumber, const char* optionName) const;
};

// What a SET of one option answers instead of the device's own behaviour.
struct SetOutcome
{
    OptionKey option;
    enum class Kind
    {
        Good,
        Unsupported,
        Invalid,
        Inexact,
        Reload
    } kind = Kind::Good;
    bool hasWord = false;
    SANE_Word word = 0; // INEXACT value of a word option (FIXED raw)
    std::string text;   // INEXACT value of a text option
};

// A status that the n-th start call since the device was opened answers.
struct StartStatus
{
    int call = 0;
    int status = 0;
};

// A status that a read answers once the n-th frame since open has delivered
// at least afterBytes bytes; the frame ends there.
struct ReadStatus
{
    int frame = 0;
    long afterBytes = 0;
    int status = 0;
};

// The value an option has when the device is opened, and its default (what
// a restore gives), in place of the device's own.
struct StartValue
{
    std::string option;
    bool isText = false;
    std::string text;
    SANE_Word word = 0;
};

struct Scenario
{
    std::vector<DeviceSpec> devices;
    int sheets = 5;
    std::set<int> doubleFeedSheets; // 1-based within a batch
    std::set<int> blankFrames;      // 1-based within a batch
    double skewDegrees = 0.0;
    bool optionGap = false;
    std::vector<OptionKey> getFailures;
    std::vector<SetOutcome> setOutcomes;
    std::vector<StartStatus> startStatuses;
    std::vector<ReadStatus> readStatuses;
    int startDelayMs = 0;
    int readDelayMs = 0;
    int vanishFrame = 0; // the device vanishes during this frame (since open)
    int vanishAfterRows = 0;
    std::string callLogPath;
    std::vector<StartValue> startValues;
};

// The scenario without a file: two devices of one model, five sheets a run.
Scenario defaultScenario();

// Parses a scenario text. On failure returns false and describes why.
bool parseScenario(const std::string& json, Scenario& scenario, std::string& error);

// Reads the scenario that the environment names, or the default one.
bool loadScenario(Scenario& scenario, std::string& error);

} // namespace tavsanesim

#endif
