/*
 * Holds the rows that langkit's conversions search. Each row gives one value text in the backend's
 * language, in traditional Chinese and in English. A conversion compares strings exactly and takes
 * the first row that matches, so an entry only translates when it equals, byte for byte, the value
 * that the backend offers.
 */
#include "value_texts.h"

namespace langkit {

const std::vector<ValueText>& valueTexts()
{
    // The table is built once, on the first call, and lives until the process ends. This is why
    // the column pointers that the conversions return stay valid. Some rows repeat the backend
    // text in the traditional column, and converting them leaves the text unchanged.
    static const std::vector<ValueText> texts = {
        // colour modes, also of multi-output
        {"24位彩色", "24位元彩色", "24-bit Color"},
        {"256级灰度", "256級灰階", "256-level Gray"},
        {"黑白", "黑白", "Black and White"},
        {"灰度+黑白", "灰階+黑白", "Gray + Black and White"},
        {"彩色+灰度+黑白", "彩色+灰階+黑白", "Color + Gray + Black and White"},
        {"彩色+灰度", "彩色+灰階", "Color + Gray"},
        {"彩色+黑白", "彩色+黑白", "Color + Black and White"},
        // paper sizes
        {"A4横向", "A4橫向", "A4 Landscape"},
        {"A5横向", "A5橫向", "A5 Landscape"},
        {"A6横向", "A6橫向", "A6 Landscape"},
        {"B5横向", "B5橫向", "B5 Landscape"},
        {"B6横向", "B6橫向", "B6 Landscape"},
        {"8开", "8開", "8K"},
        {"16开", "16開", "16K"},
        {"16开横向", "16開橫向", "16K Landscape"},
        {"Letter横向", "Letter橫向", "Letter Landscape"},
        {"三联试卷", "三聯試卷", "Three-part Test Paper"},
        {"最大扫描尺寸", "最大掃描尺寸", "Maximum Scan Size"},
        {"匹配原始尺寸", "匹配原始尺寸", "Match Original Size"},
        // page sides and folding
        {"单面", "單面", "Simplex"},
        {"双面", "雙面", "Duplex"},
        {"对折", "對折", "Folded"},
        {"左右对折", "左右對折", "Fold Left to Right"},
        {"上下对折", "上下對折", "Fold Top to Bottom"},
        // document orientation
        {"自动文本方向识别°", "自動文字方向識別°", "Auto Text Orientation"},
        // feed modes and double feeds
        {"连续扫描", "連續掃描", "Continuous Scan"},
        {"扫描指定张数", "掃描指定張數", "Scan Given Number of Sheets"},
        {"上传图像并校验", "上傳影像並校驗", "Upload Image and Verify"},
        {"上传图像并停止扫描", "上傳影像並停止掃描", "Upload Image and Stop Scanning"},
        {"不上传图像并停止扫描", "不上傳影像並停止掃描", "Discard Image and Stop Scanning"},
        // device state
        {"就绪", "就緒", "Ready"},
    };
    // The same vector comes back every time; callers only read it.
    return texts;
}

} // namespace langkit
