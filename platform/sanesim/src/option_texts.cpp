/*
 * Provides the operator-facing titles and descriptions of options and groups in three languages,
 * and picks the language from the locale variables. One table holds a row per option name or group
 * key, with a simplified, a traditional and an English pair of texts. textLanguageOf walks the
 * locale variables in the order given and settles on the first that is set. shownTextOf then looks
 * a key up in the table and hands back the pair for that language.
 */
#include "option_texts.h"
#include "option_names.h"

#include <algorithm>
#include <cstdlib>

namespace tavsanesim {

// These keys share the text table with option names, and shownTextOf returns the first row whose
// key matches, so a group key equal to an option name would give both the same texts.
const char* const kBasicGroup = "group-basic";
const char* const kImageGroup = "group-image";
const char* const kFeedGroup = "group-feed";

namespace {

// One table row: the lookup key and its title and description in each supported language.
struct TextRow
{
    const char* key;
    ShownText simplified;
    ShownText traditional;
    ShownText english;
};

// Group rows carry an empty description; an option whose name has no row here gets empty texts
// from shownTextOf.
const TextRow kRows[] = {
    {optname::kRestore,
     {"恢复默认设置", "将所有设置恢复为默认值"},
     {"恢復預設設定", "將所有設定恢復為預設值"},
     {"Restore Defaults", "Restore the default settings"}},
    {optname::kHelp,
     {"帮助", "显示设备的帮助"},
     {"說明", "顯示裝置的說明"},
     {"Help", "Show the device's help"}},

    {kBasicGroup, {"基本设置", ""}, {"基本設定", ""}, {"Basic Settings", ""}},
    {optname::kMultiOutput,
     {"多流输出", "每一面按多种颜色模式输出"},
     {"多流輸出", "每一面按多種色彩模式輸出"},
     {"Multi-stream Output", "Deliver each side in several color modes"}},
    {optname::kMultiOutputType,
     {"多流输出类型", "多流输出的颜色模式"},
     {"多流輸出類型", "多流輸出的色彩模式"},
     {"Multi-stream Type", "Color modes of multi-stream output"}},
    {optname::kColourMode,
     {"颜色模式", "扫描的颜色模式"},
     {"色彩模式", "掃描的色彩模式"},
     {"Color Mode", "Color mode of the scan"}},
    {optname::kThreshold,
     {"阈值", "黑白图像的阈值"},
     {"閾值", "黑白影像的閾值"},
     {"Threshold", "Black-and-white threshold"}},
    {optname::kMultiOutputDropRed,
     {"24位彩色图像 - 多流输出除红", "每个彩色面另外输出一份除红的图像"},
     {"24位元彩色影像 - 多流輸出除紅", "每個彩色面另外輸出一份除紅的影像"},
     {"24-bit Color - Also Without Red", "Also deliver each color side with red removed"}},
    {optname::kPaper,
     {"纸张尺寸", "扫描的纸张尺寸"},
     {"紙張尺寸", "掃描的紙張尺寸"},
     {"Paper Size", "Size of the paper to scan"}},
    {optname::kCustomArea,
     {"自定义扫描区域", "只扫描自定义的区域"},
     {"自訂掃描區域", "只掃描自訂的區域"},
     {"Custom Scan Area", "Scan only the custom area"}},
    {optname::kAreaLeft,
     {"扫描区域左侧（mm）", "扫描区域的左边缘"},
     {"掃描區域左側（mm）", "掃描區域的左邊緣"},
     {"Scan Area Left (mm)", "Left edge of the scan area"}},
    {optname::kAreaTop,
     {"扫描区域上侧（mm）", "扫描区域的上边缘"},
     {"掃描區域上側（mm）", "掃描區域的上邊緣"},
     {"Scan Area Top (mm)", "Top edge of the scan area"}},
    {optname::kAreaRight,
     {"扫描区域右侧（mm）", "扫描区域的右边缘"},
     {"掃描區域右側（mm）", "掃描區域的右邊緣"},
     {"Scan Area Right (mm)", "Right edge of the scan area"}},
    {optname::kAreaBottom,
     {"扫描区域下侧（mm）", "扫描区域的下边缘"},
     {"掃描區域下側（mm）", "掃描區域的下邊緣"},
     {"Scan Area Bottom (mm)", "Bottom edge of the scan area"}},
    {optname::kPage,
     {"扫描页面", "每张纸扫描的面"},
     {"掃描頁面", "每張紙掃描的面"},
     {"Sides", "Sides of each sheet to scan"}},
    {optname::kResolution,
     {"分辨率", "扫描的分辨率"},
     {"解析度", "掃描的解析度"},
     {"Resolution", "Scan resolution"}},
    {optname::kSplit,
     {"图像拆分", "把每一面拆分为左右两半"},
     {"影像分割", "把每一面分割為左右兩半"},
     {"Split Image", "Split each side into its left and right half"}},
    {optname::kFoldType,
     {"对折模式", "对折纸张的拼接方式"},
     {"對折模式", "對折紙張的拼接方式"},
     {"Fold Mode", "How a folded sheet is joined"}},

    {kImageGroup, {"图像处理", ""}, {"影像處理", ""}, {"Image Processing", ""}},
    {optname::kCustomGamma,
     {"启用色调曲线", "使用自定义的色调曲线"},
     {"啟用色調曲線", "使用自訂的色調曲線"},
     {"Use Tone Curve", "Use the custom tone curve"}},
    {optname::kAntiNoiseLevel,
     {"背景抗噪等级", "背景噪点的抑制程度"},
     {"背景抗噪等級", "背景雜訊的抑制程度"},
     {"Background Noise Reduction", "How strongly background noise is suppressed"}},
    {optname::kMargin,
     {"边缘缩进", "边缘缩进的毫米数"},
     {"邊緣內縮", "邊緣內縮的公釐數"},
     {"Edge Indent", "Edge indent in millimeters"}},
    {optname::kRemoveMoire,
     {"去除摩尔纹", "去除图像中的摩尔纹"},
     {"去除摩爾紋", "去除影像中的摩爾紋"},
     {"Remove Moire", "Remove moire patterns"}},
    {optname::kRemoveGrid,
     {"除网纹", "去除图像中的网纹"},
     {"除網紋", "去除影像中的網紋"},
     {"Remove Grid Pattern", "Remove grid patterns"}},
    {optname::kDirection,
     {"文稿方向", "文稿的方向"},
     {"文稿方向", "文稿的方向"},
     {"Document Orientation", "Orientation of the document"}},

    {kFeedGroup, {"送纸方式设置", ""}, {"送紙方式設定", ""}, {"Paper Feed", ""}},
    {optname::kScanMode,
     {"扫描张数", "扫描所有纸张或指定的张数"},
     {"掃描張數", "掃描所有紙張或指定的張數"},
     {"Sheets to Scan", "Scan every sheet or a given number"}},
    {optname::kScanCount,
     {"扫描数量", "要扫描的纸张数"},
     {"掃描數量", "要掃描的紙張數"},
     {"Number of Sheets", "Number of sheets to scan"}},
    {optname::kUltrasonic,
     {"超声波检测", "检测双张进纸"},
     {"超音波偵測", "偵測雙張進紙"},
     {"Ultrasonic Detection", "Detect double feeds"}},
    {optname::kDoubleFeed,
     {"双张图片处理", "设备对双张进纸的处理"},
     {"雙張影像處理", "裝置對雙張進紙的處理"},
     {"Double Feed Handling", "What the device does with a double-fed sheet"}},
    {optname::kDeviceStatus,
     {"设备状态", "设备当前的状态"},
     {"裝置狀態", "裝置目前的狀態"},
     {"Device Status", "State of the device"}},
};

bool isSet(const char* variable)
{
    // A null and an empty variable both count as unset, so an empty variable passes the decision
    // to the next one.
    return variable != nullptr && *variable != '\0';
}

// One locale such as "zh_TW.UTF-8" or "en@euro": its language and territory.
bool textLanguageOfLocale(const std::string& locale, TextLanguage& language)
{
    // The codeset after '.' and the modifier after '@' are cut off; when neither is present find
    // returns npos and the whole string is kept. For "zh_TW.UTF-8" this gives name "zh_TW", code
    // "zh" and territory "TW".
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const std::string code = name.substr(0, name.find('_'));
    const std::string territory = code.size() < name.size() ? name.substr(code.size() + 1) : "";
    if (code == "en") {
        language = TextLanguage::English;
        return true;
    }
    if (code == "zh") {
        // Only TW, HK and MO select traditional texts; "zh", "zh_CN" or any other territory gives
        // simplified. Locales such as "C" or "fr_FR" return false.
        const bool traditional = territory == "TW" || territory == "HK" || territory == "MO";
        language = traditional ? TextLanguage::Traditional : TextLanguage::Simplified;
        return true;
    }
    return false;
}

} // namespace

TextLanguage textLanguageOf(const LocaleVariables& variables)
{
    // The order follows LocaleVariables: LANGUAGE first, then LC_ALL, LC_MESSAGES and LANG.
    for (const char* variable :
         {variables.language, variables.lcAll, variables.lcMessages, variables.lang}) {
        if (!isSet(variable)) {
            continue;
        }
        const std::string list = variable;
        // Splits the value on ':' and tries each locale in turn, so "fr:zh_HK" skips "fr" and
        // answers Traditional. Empty pieces such as those in "::" simply fail. The loop ends once
        // end reaches the string's size and start passes it.
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            TextLanguage language = TextLanguage::Simplified;
            if (textLanguageOfLocale(list.substr(start, end - start), language)) {
                return language;
            }
            start = end + 1;
        }
        // Only the first set variable is consulted: if none of its locales is known, later
        // variables are ignored and the device's own language is used.
        break;
    }
    return TextLanguage::Simplified;
}

TextLanguage textLanguageOfProcess()
{
    // Reads the environment on each call, so a changed locale takes effect on the next lookup.
    return textLanguageOf({std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                           std::getenv("LC_MESSAGES"), std::getenv("LANG")});
}

ShownText shownTextOf(const std::string& key, TextLanguage language)
{
    // A linear scan of the table with exact, case-sensitive key comparison.
    for (const TextRow& row : kRows) {
        if (key == row.key) {
            switch (language) {
            case TextLanguage::Traditional:
                return row.traditional;
            case TextLanguage::English:
                return row.english;
            case TextLanguage::Simplified:
                // Simplified breaks out of the switch and shares the final return with it.
                break;
            }
            return row.simplified;
        }
    }
    // Empty strings rather than null pointers, so callers can always copy the result.
    return {"", ""};
}

} // namespace tavsanesim
