/*
 * Converts option entries keyed by displayed titles into option names and raw value bytes.
 * title_2_name and trans_number have the shapes of the title_to_name and trans_value slots of
 * scanner_cfg::_update_func, and both ignore the param pointer. title_2_name looks a title up in a
 * fixed table. trans_number rewrites a value's text as a four-byte little-endian word: the number
 * times 65536 for one list of options, a whole number for another, and 1 or 0 for "true" and
 * "false". The destructor gives back the references the queue holds on scanner configurations.
 */
#include "gb/dev_que.h"

#include "gb/scanner_cfg.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

struct title_row
{
    const char* title;
    const char* name;
};

// Current titles first; the older titles of four options follow, so that
// they only match when no current title does.
constexpr title_row option_titles[] = {
    {"恢复默认设置", "restore"},
    {"帮助", "help"},
    {"多流输出", "is-multiout"},
    {"多流输出类型", "multiout-type"},
    {"颜色模式", "mode"},
    {"黑白图像阈值", "binary-threshold"},
    {"黑白图像反色输出", "reverse-bw"},
    {"灰度或黑白图像 - 除色与增强", "filter"},
    {"24位彩色图像 - 多流输出除红", "is-rid-multiout-red"},
    {"24位彩色图像 - 答题卡除红", "is-rid-answer-sheet-red"},
    {"背景移除", "is-erase-bkg"},
    {"背景色彩浮动范围", "bkg-color-range"},
    {"锐化与模糊", "sharpen"},
    {"去除摩尔纹", "is-rid-morr"},
    {"除网纹", "is-rid-grid"},
    {"错误扩散", "is-err-extension"},
    {"黑白图像噪点优化", "is-noise-optimize"},
    {"噪点优化尺寸", "noise-size"},
    {"纸张尺寸", "paper"},
    {"自定义扫描区域", "is-custom-area"},
    {"扫描区域左侧（mm）", "tl-x"},
    {"扫描区域右侧（mm）", "br-x"},
    {"扫描区域上侧（mm）", "tl-y"},
    {"扫描区域下侧（mm）", "br-y"},
    {"尺寸检测", "is-size-check"},
    {"扫描页面", "page"},
    {"跳过空白页灵敏度", "blank-sensitivity"},
    {"分辨率", "resolution"},
    {"休眠时间", "time-to-sleep"},
    {"画质", "image-quality"},
    {"交换正反面", "is-exchange"},
    {"图像拆分", "is-split"},
    {"自动纠偏", "is-anti-skew"},
    {"启用色调曲线", "is-custom-gamma"},
    {"伽马值", "gamma"},
    {"亮度值", "brightness"},
    {"对比度", "contrast"},
    {"照片模式", "is-photo-mode"},
    {"消除黑框", "is-erase-black-frame"},
    {"深色样张", "is-dark-sample"},
    {"阈值", "threshold"},
    {"背景抗噪等级", "anti-noise-level"},
    {"边缘缩进", "margin"},
    {"背景填充方式", "bkg-fill-mode"},
    {"防止渗透", "is-anti-permeate"},
    {"防止渗透等级", "permeate-level"},
    {"穿孔移除—左侧", "is-rid-hole-l"},
    {"左侧穿孔搜索范围占幅面比例", "search-hole-range-l"},
    {"穿孔移除—右侧", "is-rid-hole-r"},
    {"右侧穿孔搜索范围占幅面比例", "search-hole-range-r"},
    {"穿孔移除—上侧", "is-rid-hole-t"},
    {"上侧穿孔搜索范围占幅面比例", "search-hole-range-t"},
    {"穿孔移除—下侧", "is-rid-hole-b"},
    {"下侧穿孔搜索范围占幅面比例", "search-hole-range-b"},
    {"色彩填充", "is-fill-color"},
    {"超声波检测", "is-ultrosonic"},
    {"双张图片处理", "double-feed"},
    {"装订检测", "is-staple"},
    {"扫描张数", "scan-mode"},
    {"扫描数量", "scan-count"},
    {"文稿方向", "direction"},
    {"背面旋转180°", "is-rotate-bkg-180"},
    {"折角检测", "is-check-dog-ear"},
    {"折角大小", "dog-ear-size"},
    {"歪斜检测", "is-check-askew"},
    {"歪斜容忍度", "askew-range"},
    {"分纸强度", "feed-strength"},
    {"自动分纸强度", "is-auto-strength"},
    {"进纸失败率", "feed-strength-value"},
    {"待纸扫描", "is-wait-scan"},
    {"对折模式", "fold-type"},
    {"黑白图像反色输出（正常颜色为：0-黑色；1-白色）", "reverse-bw"},
    {"灰度或黑白图像 - 除色", "filter"},
    {"自动搓纸强度", "is-auto-strength"},
    {"搓纸阈值", "feed-strength-value"},
};

// Options read as decimal numbers scaled by 65536. trans_number tests this list before
// integer_options, so a name in both would be treated as fixed point.
constexpr const char* fixed_point_options[] = {
    "tl-x",
    "br-x",
    "tl-y",
    "br-y",
    "gamma",
    "search-hole-range-l",
    "search-hole-range-r",
    "search-hole-range-t",
    "search-hole-range-b",
    "feed-strength-value",
};

// Options read as whole numbers. The parse stops at a '.', so "12.7" gives 12.
constexpr const char* integer_options[] = {
    "binary-threshold", "bkg-color-range", "noise-size",   "blank-sensitivity", "resolution",
    "brightness",       "contrast",        "threshold",    "anti-noise-level",  "margin",
    "scan-count",       "askew-range",     "dog-ear-size",
};

// Linear search with exact, case-sensitive byte comparison. name must not be null, which
// trans_number checks before calling it.
template <size_t N> bool listed(const char* const (&names)[N], const char* name)
{
    for (const char* listed_name : names) {
        if (std::strcmp(listed_name, name) == 0) {
            return true;
        }
    }
    return false;
}

// Start of a decimal number, past blanks and a '+' that from_chars refuses.
const char* number_start(const std::string& text)
{
    const char* at = text.c_str();
    // Skips the blanks that isspace accepts in the C locale: space, tab, newline, vertical tab,
    // form feed and carriage return.
    while (*at == ' ' || (*at >= '\t' && *at <= '\r')) {
        ++at;
    }
    // A '+' is skipped only when no '-' follows it. "+-5" therefore keeps its '+' and fails to
    // parse, giving 0, rather than being read as -5.
    if (*at == '+' && at[1] != '-') {
        ++at;
    }
    return at;
}

// Saturates a double into int32_t. NaN gives 0, values at or beyond either bound give that bound,
// and anything between is truncated toward zero by the cast.
int32_t clamp_to_int32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// The leading decimal number times 65536, as the backend's fixed point.
int32_t leading_fixed_point(const std::string& text)
{
    const char* start = number_start(text);
    double number = 0;
    // from_chars reads the longest leading number, so "25.4mm" gives 25.4. Text that does not
    // start with a number gives 0, and so does a number too large for a double such as "1e400".
    if (std::from_chars(start, text.c_str() + text.size(), number).ec != std::errc()) {
        number = 0;
    }
    // The product is taken in float, so values beyond float's 24-bit precision are rounded first.
    // "1.5" gives 98304, and "-0.00001" truncates to 0.
    const float scaled = static_cast<float>(number) * 65536.0F;
    return clamp_to_int32(std::trunc(static_cast<double>(scaled)));
}

int32_t leading_integer(const std::string& text)
{
    const char* start = number_start(text);
    long long number = 0;
    // A leading number too large for long long saturates by its sign. One that fits long long but
    // not int32_t is clamped, so "99999999999" gives INT32_MAX.
    const auto parsed = std::from_chars(start, text.c_str() + text.size(), number);
    if (parsed.ec == std::errc::result_out_of_range) {
        return *start == '-' ? std::numeric_limits<int32_t>::min()
                             : std::numeric_limits<int32_t>::max();
    }
    if (parsed.ec != std::errc()) {
        return 0;
    }
    return clamp_to_int32(static_cast<double>(number));
}

// Four bytes, lowest first, of the value's two's-complement bits: 98304 (0x18000) becomes 00 80 01
// 00.
std::string little_endian_word(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    std::string word(4, '\0');
    for (size_t i = 0; i < 4; ++i) {
        word[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return word;
}

} // namespace

// Gives back the reference held by each listed scanner's cfg; entries without one are skipped.
dev_que::~dev_que()
{
    for (const _scanner& scanner : m_scanners) {
        if (scanner.cfg != nullptr) {
            scanner.cfg->release();
        }
    }
}

// Answers the option name for a displayed title, and "" for null. Otherwise it returns the title
// itself past its leading spaces, so an unknown or already plain name passes through unchanged.
const char* dev_que::title_2_name(const char* title, void*)
{
    if (title == nullptr) {
        return "";
    }
    // Only spaces are skipped here, not tabs or trailing blanks; the table match below compares
    // bytes exactly.
    while (*title == ' ') {
        ++title;
    }
    for (const title_row& row : option_titles) {
        if (std::strcmp(row.title, title) == 0) {
            return row.name;
        }
    }
    // The returned pointer points into the caller's string, so it lives only as long as title
    // does.
    return title;
}

// Rewrites value in place as the four-byte word for option name. A null name leaves value
// unchanged, and so does text that is not exactly "true" or "false" for an option on neither list.
void dev_que::trans_number(const char* name, std::string& value, void*)
{
    if (name == nullptr) {
        return;
    }
    // The order matters: fixed-point names come first, then integer names, then the boolean words.
    // So "true" given to an integer option parses to 0, not 1.
    if (listed(fixed_point_options, name)) {
        value = little_endian_word(leading_fixed_point(value));
    } else if (listed(integer_options, name)) {
        value = little_endian_word(leading_integer(value));
    } else if (value == "true") {
        value = little_endian_word(1);
    } else if (value == "false") {
        value = little_endian_word(0);
    }
}
