/*
 * Orders dotted version texts by splitting both at every dot, padding the shorter with "0" parts,
 * and comparing part by part until one differs. Digit-only parts compare by numeric value at any
 * length; other parts compare byte by byte.
 */
#include "version_compare.h"

#include <algorithm>
#include <vector>

namespace nyversion {

namespace {

std::vector<std::string> partsOf(const std::string& version)
{
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (true) {
        const std::string::size_type dot = version.find('.', begin);
        // Empty parts are kept, so "1..2" gives "1", "", "2" and "1." gives "1", "". At the last
        // part dot is npos, and substr takes the rest.
        parts.push_back(version.substr(begin, dot - begin));
        if (dot == std::string::npos) {
            return parts;
        }
        begin = dot + 1;
    }
}

bool isNumber(const std::string& part)
{
    return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Numbers of any length: leading zeros dropped, then the longer is larger.
int compareNumbers(const std::string& a, const std::string& b)
{
    // An all-zero part such as "000" finds no non-zero digit, so min picks size and the part
    // becomes "", equal to "0". Comparing "010" with "9" compares "10" with "9", and the longer
    // wins, giving 1.
    const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    if (x.size() != y.size()) {
        return x.size() < y.size() ? -1 : 1;
    }
    return sign(x.compare(y));
}

int compareParts(const std::string& a, const std::string& b)
{
    if (isNumber(a) && isNumber(b)) {
        return compareNumbers(a, b);
    }
    // A mixed pair compares as text. So "1.2" is older than "1.2.rc" because the padded "0" sorts
    // before "r", and an empty part sorts before "0".
    return sign(a.compare(b));
}

} // namespace

int compareVersions(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) {
        return a.empty() && b.empty() ? 0 : (a.empty() ? -1 : 1);
    }
    const std::vector<std::string> x = partsOf(a);
    const std::vector<std::string> y = partsOf(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string p = i < x.size() ? x[i] : "0";
        const std::string q = i < y.size() ? y[i] : "0";
        const int order = compareParts(p, q);
        if (order != 0) {
            return order;
        }
    }
    return 0;
}

} // namespace nyversion
