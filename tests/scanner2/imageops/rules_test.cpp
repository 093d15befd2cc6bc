// What the page image operations work out without a window: the facts of
// the information window, the files a rotation choice names, and the
// auto-crop record and example for the operator's choices.
#include "auto_crop_choice.h"
#include "file_rotation.h"
#include "image_facts.h"

#include "NyImgFmt.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageFacts, SizeTextNamesTheUnitAndGroupsTheBytes)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } rows[] = {
        {0, "0.00 B (0)"},
        {999, "999.00 B (999)"},
        {1024, "1024.00 B (1,024)"},
        {1025, "1.00 KB (1,025)"},
        {1572864, "1.50 MB (1,572,864)"},
        {3LL * 1024 * 1024 * 1024, "3.00 GB (3,221,225,472)"},
        {2048LL * 1024 * 1024 * 1024, "2048.00 GB (2,199,023,255,552)"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(image_facts::sizeText(row.bytes).toStdString(), row.text) << row.bytes;
    }
}

TEST(ImageFacts, DepthByPageType)
{
    EXPECT_EQ(image_facts::depthOf(NYBASE_IMGTYPE_BINARY), 1);
    EXPECT_EQ(image_facts::depthOf(NYBASE_IMGTYPE_GRAY), 8);
    EXPECT_EQ(image_facts::depthOf(NYBASE_IMGTYPE_BGR), 24);
    EXPECT_EQ(image_facts::depthOf(NYBASE_IMGTYPE_RGB), 24);
    EXPECT_EQ(image_facts::depthOf(NYBASE_IMGTYPE_BGRA), 32);
    EXPECT_EQ(image_facts::depthOf(NYBASE_IMGTYPE_RGBA), 32);
    // A type that is none of the listed ones counts as 1 bit.
    EXPECT_EQ(image_facts::depthOf(0), 1);
}

TEST(ImageFacts, PrintSizeInCentimetresAndInches)
{
    // Each axis uses its own resolution: 2480 / 300 = 8.27 in, or 21.00 cm, and 1700 / 200 = 8.50
    // in while 1100 / 100 = 11.00 in. A zero resolution gives zeros instead of a division by zero.
    EXPECT_EQ(image_facts::printSizeText(2480, 3508, 300, 300).toStdString(),
              "21.00 x 29.70 cm, 8.27 x 11.69 inches");
    EXPECT_EQ(image_facts::printSizeText(1700, 1100, 200, 100).toStdString(),
              "21.59 x 27.94 cm, 8.50 x 11.00 inches");
    EXPECT_EQ(image_facts::printSizeText(640, 480, 0, 0).toStdString(),
              "0.00 x 0.00 cm, 0.00 x 0.00 inches");
}

TEST(ImageFacts, FormatsWithoutResolution)
{
    for (const NyUInt type : {NYIMGFMT_TYPE_PNM, NYIMGFMT_TYPE_GIF, NYIMGFMT_TYPE_OFD}) {
        EXPECT_FALSE(image_facts::formatHasResolution(type)) << type;
    }
    for (const NyUInt type : {NYIMGFMT_TYPE_BMP, NYIMGFMT_TYPE_JPEG, NYIMGFMT_TYPE_PNG,
                              NYIMGFMT_TYPE_TIFF, NYIMGFMT_TYPE_PDF}) {
        EXPECT_TRUE(image_facts::formatHasResolution(type)) << type;
    }
}

TEST(RotationFiles, EachPageChoiceNamesItsItems)
{
    const QStringList items = {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"};
    // selected runs parallel to items, so pages 2, 4 and 5 are the selected ones.
    const std::vector<bool> selected = {false, true, false, true, true};
    const struct
    {
        int pageType;
        QString current;
        QStringList files;
    } rows[] = {
        {PageType_Current, "3.jpg", {"3.jpg"}},
        {PageType_Current, "", {}},
        {PageType_Selected, "3.jpg", {"2.jpg", "4.jpg", "5.jpg"}},
        // "All odd pages" counts from 1: the first, third and fifth.
        {PageType_Odd, "", {"1.jpg", "3.jpg", "5.jpg"}},
        {PageType_Even, "", {"2.jpg", "4.jpg"}},
        {PageType_All, "", items},
        {7, "3.jpg", {}},
    };
    for (const auto& row : rows) {
        // Current with no current file gives nothing, and Selected ignores the current file. Odd
        // and Even go by position counted from 1. The unknown type 7 names no files, as does Even
        // on a list of a single file.
        EXPECT_EQ(file_rotation::filesFor(row.pageType, items, selected, row.current), row.files)
            << "page type " << row.pageType;
    }
    EXPECT_TRUE(file_rotation::filesFor(PageType_Even, {"only.jpg"}, {true}, "").isEmpty());
}

TEST(AutoCropRecord, FillAndAdvancedSettingsCountOnlyWhenChosen)
{
    using auto_crop_choice::Choice;
    // offButSet sets every value except fillBlank and useAdvancedParam, which keep the Choice
    // defaults; the first row expects both of them off.
    Choice offButSet;
    offButSet.crop = true;
    offButSet.convex = false;
    offButSet.autoColor = true;
    offButSet.threshold = 90;
    offButSet.noise = 20;
    offButSet.indent = 0;
    Choice allOn = offButSet;
    allOn.fillBlank = true;
    allOn.useAdvancedParam = true;
    Choice defaultColour = allOn;
    defaultColour.convex = true;
    defaultColour.autoColor = false;

    const struct
    {
        const char* name;
        Choice choice;
        NyUInt convex, autoColor;
        double threshold;
        NyUInt noise, indent;
    } rows[] = {
        {"fill and advanced off", offButSet, 1, 0, 40.0, 8, 5},
        {"fill and advanced on", allOn, 0, 1, 90.0, 20, 0},
        {"convex, default colour", defaultColour, 1, 0, 90.0, 20, 0},
    };
    // With fill and advanced off, the record ignores the choice's convex false, autoColor true,
    // 90, 20 and 0. It takes 1, 0, 40, 8 and 5 instead, the values a fresh dialog shows. With both
    // on, the choice's values pass through. In every row the default colour is white and smooth is
    // 1.
    for (const auto& row : rows) {
        const NyImgProcAutoCropParam record = auto_crop_choice::recordOf(row.choice);
        EXPECT_EQ(record.convex, row.convex) << row.name;
        EXPECT_EQ(record.autoColor, row.autoColor) << row.name;
        EXPECT_EQ(record.threshold, row.threshold) << row.name;
        EXPECT_EQ(record.noise, row.noise) << row.name;
        EXPECT_EQ(record.indent, row.indent) << row.name;
        EXPECT_EQ(record.defaultColor, NYIMGPROC_FILL_WHITE) << row.name;
        EXPECT_EQ(record.smooth, 1u) << row.name;
    }
    // A default Choice changes nothing, while one with crop set does.
    EXPECT_TRUE(auto_crop_choice::changesNothing(Choice()));
    EXPECT_FALSE(auto_crop_choice::changesNothing(offButSet));
}

TEST(AutoCropExample, ThePointerPicksTheOptionsExample)
{
    using namespace auto_crop_choice;
    // A default Pointer is over no option.
    Pointer nowhere;
    Pointer crop;
    crop.overCrop = true;
    Pointer deskew;
    deskew.overDeskew = true;
    Pointer fillOff;
    fillOff.overFillGroup = true;
    fillOff.overRadio = Example_Concave;
    Pointer fillOnRadio = fillOff;
    fillOnRadio.fillChecked = true;
    Pointer fillOnGroup;
    fillOnGroup.overFillGroup = true;
    fillOnGroup.fillChecked = true;

    const struct
    {
        const char* name;
        int shown;
        Pointer pointer;
        int next;
    } rows[] = {
        {"first hover elsewhere", Example_None, nowhere, Example_None},
        {"crop", Example_None, crop, Example_Crop},
        {"deskew", Example_Crop, deskew, Example_Deskew},
        {"off every option keeps the last", Example_Deskew, nowhere, Example_Deskew},
        {"radio of an unchecked group", Example_Crop, fillOff, Example_Fill},
        {"radio of a checked group", Example_Fill, fillOnRadio, Example_Concave},
        {"checked group off its radios keeps a fill example", Example_AutoColor, fillOnGroup,
         Example_AutoColor},
        {"checked group after crop", Example_Crop, fillOnGroup, Example_Fill},
    };
    // exampleAt gives the next example from the one shown and where the pointer is. Off every
    // option, the shown example stays. Over a radio of an unchecked fill group, it gives the fill
    // example as a whole. Over a radio of a checked group, it gives that radio's own example. Over
    // a checked group but off its radios, a shown fill example such as AutoColor stays, and
    // anything else, such as Crop, becomes Fill.
    for (const auto& row : rows) {
        EXPECT_EQ(exampleAt(row.shown, row.pointer), row.next) << row.name;
    }
}

} // namespace
