// A SANE device behind the two option slots of an SANEAPI table: a few
// options of each kind, the product-id and tone-curve private options, and
// a log of every SET it received.
#ifndef TWAINUI_TEST_FAKE_DEVICE_H
#define TWAINUI_TEST_FAKE_DEVICE_H

#include "sane_ui_types.h"

#include <cstring>
#include <string>
#include <vector>

namespace fake_device {

// One SET that control received, kept in arrival order in State::sets so a test can check the
// option number, the raw value bytes and whether an info pointer came with it.
struct Set
{
    int option;
    std::string value; // bytes of the value; text without its terminator
    // True when the caller passed a non-null info pointer; control never writes through it.
    bool withInfo;
};

// Option numbers the fake device answers to; option 0 is left to the count that control reports,
// and kCount, the number it reports, has no descriptor of its own.
enum Option
{
    kRestore = 1,
    kGroup = 2,
    kResolution = 3,
    kMode = 4,
    kCustomGamma = 5,
    kCount = 6
};

struct State
{
    // Returned by a GET of OPT_ID_PRODUCT_ID only while answersProductId is true; otherwise that
    // GET is unsupported.
    int productId = 0;
    bool answersProductId = true;
    // When false, slot kRestore carries a button named other-button instead of restore, so a
    // caller looking for the restore button by name finds none.
    bool hasRestore = true;
    // Every SET in order; nothing here clears it, so a test that checks it resets state() first.
    std::vector<Set> sets;
};

// One instance shared by descriptor and control, which get no per-handle data; it lives for the
// whole test process, so values left by one test carry into the next unless reset.
inline State& state()
{
    static State current;
    return current;
}

// Ignores the handle; returns nullptr for option 0, for kCount and for any number outside 1 to 5.
inline const SANE_Option_Descriptor* descriptor(SANE_Handle, SANE_Int option)
{
    static const SANE_Option_Descriptor restore{"restore",
                                                "Restore",
                                                "",
                                                SANE_TYPE_BUTTON,
                                                SANE_UNIT_NONE,
                                                0,
                                                SANE_CAP_SOFT_SELECT,
                                                SANE_CONSTRAINT_NONE,
                                                {nullptr}};
    static const SANE_Option_Descriptor other{"other-button",
                                              "Other",
                                              "",
                                              SANE_TYPE_BUTTON,
                                              SANE_UNIT_NONE,
                                              0,
                                              SANE_CAP_SOFT_SELECT,
                                              SANE_CONSTRAINT_NONE,
                                              {nullptr}};
    static const SANE_Option_Descriptor group{
        "", "Basic", "", SANE_TYPE_GROUP, SANE_UNIT_NONE, 0, 0, SANE_CONSTRAINT_NONE, {nullptr}};
    static const SANE_Option_Descriptor resolution{
        "resolution",         "Resolution",         "",       SANE_TYPE_INT, SANE_UNIT_DPI, 4,
        SANE_CAP_SOFT_SELECT, SANE_CONSTRAINT_NONE, {nullptr}};
    static const SANE_Option_Descriptor mode{"mode",
                                             "Mode",
                                             "",
                                             SANE_TYPE_STRING,
                                             SANE_UNIT_NONE,
                                             8,
                                             SANE_CAP_SOFT_SELECT,
                                             SANE_CONSTRAINT_NONE,
                                             {nullptr}};
    static const SANE_Option_Descriptor gamma{
        "is-custom-gamma",    "Custom gamma",       "",       SANE_TYPE_BOOL, SANE_UNIT_NONE, 4,
        SANE_CAP_SOFT_SELECT, SANE_CONSTRAINT_NONE, {nullptr}};
    switch (option) {
    case kRestore:
        return state().hasRestore ? &restore : &other;
    case kGroup:
        return &group;
    case kResolution:
        return &resolution;
    case kMode:
        return &mode;
    case kCustomGamma:
        return &gamma;
    default:
        return nullptr;
    }
}

// Ignores the handle and never touches info. GET answers only option 0, with kCount, and the
// product id; every other GET and every action but SET returns SANE_STATUS_UNSUPPORTED.
inline SANE_Status control(SANE_Handle, SANE_Int option, SANE_Int action, void* value,
                           SANE_Int* info)
{
    if (action == SANE_ACTION_GET_VALUE) {
        if (option == 0) {
            *static_cast<SANE_Int*>(value) = kCount;
            return SANE_STATUS_GOOD;
        }
        if (option == OPT_ID_PRODUCT_ID && state().answersProductId) {
            *static_cast<SANE_Int*>(value) = state().productId;
            return SANE_STATUS_GOOD;
        }
        return SANE_STATUS_UNSUPPORTED;
    }
    if (action != SANE_ACTION_SET_VALUE)
        return SANE_STATUS_UNSUPPORTED;
    // A SET copies its value by option: the mode text up to its terminator, GAMMA_TABLE_SIZE bytes
    // for the tone-curve table, one SANE_Word for anything else with a value, nothing for a null
    // value such as a button press. Any option number is recorded and each SET succeeds.
    std::string bytes;
    if (option == kMode)
        bytes = static_cast<const char*>(value);
    else if (option == OPT_ID_GAMMA_TABLE)
        bytes.assign(static_cast<const char*>(value), GAMMA_TABLE_SIZE);
    else if (value != nullptr)
        bytes.assign(static_cast<const char*>(value), sizeof(SANE_Word));
    state().sets.push_back({option, bytes, info != nullptr});
    return SANE_STATUS_GOOD;
}

// A table whose option slots lead to the fake device.
inline SANEAPI api()
{
    // Value-initialized, so every slot but the two option ones stays null.
    SANEAPI table{};
    table.get_option_descriptor = &descriptor;
    table.control_option = &control;
    return table;
}

// The host-order bytes of a word, the same bytes control copies into Set::value for word options.
inline std::string word(SANE_Int value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

} // namespace fake_device

#endif
