// Where the configuration and the logs of the process live.
#ifndef NYBASE_DATA_DIRS_H
#define NYBASE_DATA_DIRS_H

#include <optional>
#include <string>

namespace nybase {

enum class DataDir
{
    Config,
    Log,
};

// The directory named by key local_data_path of section constraints in
// first.cfg beside the executable, else the home directory + "." + process
// name; followed by "Cfg/" or "Log/". Nothing when neither can be found.
std::optional<std::string> dataDirectory(DataDir kind);

} // namespace nybase

#endif // NYBASE_DATA_DIRS_H
