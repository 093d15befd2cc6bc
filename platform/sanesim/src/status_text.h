// Texts and names of the statuses the backend answers.
#ifndef TAVSANESIM_STATUS_TEXT_H
#define TAVSANESIM_STATUS_TEXT_H

namespace tavsanesim {

// The text of a status; a generic text for one the backend does not know.
const char* statusText(int status);

// A status by its scenario name ("IO_ERROR", "NO_DOCS", "DOUBLE_FEED", ...).
bool statusFromName(const char* name, int& status);

} // namespace tavsanesim

#endif
