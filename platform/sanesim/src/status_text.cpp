/*
 * Keeps one table that gives each status a scenario name and a message, and searches it both ways:
 * by number for the message, and by name for the number. The table holds twelve SANE statuses and
 * the device's own two, so both lookups cover the same fourteen.
 */
#include "status_text.h"
#include "sane_ui_types.h"

#include <sane/sane.h>

#include <cstring>

namespace tavsanesim {

namespace {

struct StatusEntry
{
    int status;
    const char* name;
    const char* text;
};

// The names are distinct, so the first match found by either lookup is the only one. A status
// added here becomes printable and nameable in scenarios at the same time.
const StatusEntry kStatuses[] = {
    {SANE_STATUS_GOOD, "GOOD", "Success"},
    {SANE_STATUS_UNSUPPORTED, "UNSUPPORTED", "Operation not supported"},
    {SANE_STATUS_CANCELLED, "CANCELLED", "Operation was cancelled"},
    {SANE_STATUS_DEVICE_BUSY, "DEVICE_BUSY", "Device busy"},
    {SANE_STATUS_INVAL, "INVAL", "Invalid argument"},
    {SANE_STATUS_EOF, "EOF", "End of file reached"},
    {SANE_STATUS_JAMMED, "JAMMED", "Document feeder jammed"},
    {SANE_STATUS_NO_DOCS, "NO_DOCS", "Document feeder out of documents"},
    {SANE_STATUS_COVER_OPEN, "COVER_OPEN", "Scanner cover is open"},
    {SANE_STATUS_IO_ERROR, "IO_ERROR", "Error during device I/O"},
    {SANE_STATUS_NO_MEM, "NO_MEM", "Out of memory"},
    {SANE_STATUS_ACCESS_DENIED, "ACCESS_DENIED", "Access to resource has been denied"},
    {DEVICE_STOPPED_STATUS, "DEVICE_STOPPED", "Scanning was stopped at the device"},
    {DOUBLE_FEED_STATUS, "DOUBLE_FEED", "Double feed detected"},
};

} // namespace

// A status that is not in the table gets the generic text rather than null, so callers can print
// the result without checking it.
const char* statusText(int status)
{
    for (const StatusEntry& entry : kStatuses) {
        if (entry.status == status) {
            return entry.text;
        }
    }
    return "Unknown status";
}

// Names match exactly and case-sensitively, so "io_error" is not found. status is written only on
// a match; on false the caller's value stays as it was.
bool statusFromName(const char* name, int& status)
{
    for (const StatusEntry& entry : kStatuses) {
        if (std::strcmp(entry.name, name) == 0) {
            status = entry.status;
            return true;
        }
    }
    return false;
}

} // namespace tavsanesim
