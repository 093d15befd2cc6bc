// The pure rules of the document formats: how OFD paths resolve inside a
// package, and how a PDF page is planned for rendering.
#include "documents/decimal_text.h"
#include "documents/package_path.h"
#include "documents/pdf_page_plan.h"
#include "image_holder.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace nyimgfmt::documents;

namespace {

// One row per folder and location given to resolvePackagePath; a null resolved means the call must
// return an empty optional.
struct PathCase
{
    const char* folder;
    const char* location;
    const char* resolved; // nullptr: refused
};

// A location starting with a slash is taken from the package root and ignores the folder, ".."
// climbs one folder at a time, and any path that would climb above the root is refused. Location
// "Res/.." from "Doc_0/" resolves to "Doc_0" with no trailing slash. An empty location, a bare "/"
// and the backslash case are all expected to be refused.
TEST(PackagePath, ResolvesInsideThePackageOnly)
{
    const PathCase cases[] = {
        {"", "Doc_0/Document.xml", "Doc_0/Document.xml"},
        {"Doc_0/", "Pages/Page_0/Content.xml", "Doc_0/Pages/Page_0/Content.xml"},
        {"Doc_0/Res/", "/Doc_0/Res/Image_0.jpg", "Doc_0/Res/Image_0.jpg"},
        {"Doc_0/Pages/Page_0/", "../../Res/a.png", "Doc_0/Res/a.png"},
        {"Doc_0/", "./Res//b.png", "Doc_0/Res/b.png"},
        {"Doc_0/", "../OFD.xml", "OFD.xml"},
        {"Doc_0/", "../../OFD.xml", nullptr},
        {"", "/../etc/passwd", nullptr},
        {"Doc_0/", "Res/..\\..\\x", nullptr},
        {"Doc_0/", "", nullptr},
        {"Doc_0/", "Res/..", "Doc_0"},
        {"", "/", nullptr},
    };
    for (const PathCase& c : cases) {
        const auto resolved = resolvePackagePath(c.folder, c.location);
        if (c.resolved == nullptr) {
            // gtest builds the streamed message only when the expectation fails, that is only when
            // resolved holds a value, so *resolved is read only then.
            EXPECT_FALSE(resolved) << c.folder << " + " << c.location << " -> " << *resolved;
        } else {
            // ASSERT ends the test at the first case that does not resolve, so the next line never
            // reads an empty optional.
            ASSERT_TRUE(resolved) << c.folder << " + " << c.location;
            EXPECT_EQ(*resolved, c.resolved) << c.folder << " + " << c.location;
        }
    }
    // The folder is everything up to and including the last slash; a name with no slash yields the
    // empty root folder.
    EXPECT_EQ(packageFolderOf("Doc_0/Document.xml"), "Doc_0/");
    EXPECT_EQ(packageFolderOf("OFD.xml"), "");
    EXPECT_EQ(resolvePackageFolder("Doc_0/", "Res"), std::optional<std::string>("Doc_0/Res/"));
}

// Page sizes are in points, already turned as displayed; width, height, type and dpi are what
// planPageRender must produce.
struct PlanCase
{
    const char* what;
    double pageWidth; // points, as displayed
    double pageHeight;
    bool quarterTurned;
    std::optional<PageImage> image;
    NyUInt width; // planned pixels
    NyUInt height;
    NyUInt type;
    double dpi;
};

// When one image covers the page, its own pixels are kept and the dpi follows from them: 2480 px
// over 595.2756 pt (8.268 in) is about 300 dpi. When the image is too small, missing or turned
// differently from the page, the plan falls back to 200 dpi and type 4: 612 by 792 pt is 8.5 by 11
// in, so 1700 by 2200 pixels.
TEST(PdfPagePlan, KeepsTheImagesPixelsWhereThePageIsOneImage)
{
    const PlanCase cases[] = {
        {"A4 scan at 300 dpi", 595.2756, 841.8898, false, PageImage{2480, 3508, 1}, 2480, 3508, 1,
         300},
        {"gray page at 200 dpi", 612, 792, false, PageImage{1700, 2200, 2}, 1700, 2200, 2, 200},
        {"landscape page of a portrait image", 792, 612, true, PageImage{1700, 2200, 4}, 2200, 1700,
         4, 200},
        {"image drawn across the page", 612, 792, false, PageImage{2200, 1700, 4}, 1700, 2200, 4,
         200},
        {"image that does not fill the page", 612, 792, false, PageImage{1000, 1000, 2}, 1700, 2200,
         4, 200},
        {"page without an image", 612, 792, false, std::nullopt, 1700, 2200, 4, 200},
        {"thumbnail-sized image", 612, 792, false, PageImage{8, 10, 2}, 1700, 2200, 4, 200},
    };
    for (const PlanCase& c : cases) {
        const RenderPlan plan = planPageRender(c.pageWidth, c.pageHeight, c.quarterTurned, c.image);
        EXPECT_EQ(plan.width, c.width) << c.what;
        EXPECT_EQ(plan.height, c.height) << c.what;
        EXPECT_EQ(plan.type, c.type) << c.what;
        // A tolerance of 0.05 absorbs the rounding in cases such as 2480 / 8.268 = 299.96.
        EXPECT_NEAR(plan.xDpi, c.dpi, 0.05) << c.what;
        EXPECT_NEAR(plan.yDpi, c.dpi, 0.05) << c.what;
    }
}

// 14173.2 pt is 196.85 in, so 200 dpi would give 39370 pixels a side; the plan must be scaled to
// fit under kMaxDocumentPagePixels yet stay within 1 % of it.
TEST(PdfPagePlan, HugePagesAreScaledToThePictureLimits)
{
    // A 5 m square poster at 200 dpi would be 39370 pixels a side.
    const RenderPlan poster = planPageRender(14173.2, 14173.2, false, std::nullopt);
    // Widened before multiplying so the product is taken in 64 bits.
    const uint64_t posterPixels = static_cast<uint64_t>(poster.width) * poster.height;
    EXPECT_LE(posterPixels, kMaxDocumentPagePixels);
    EXPECT_GT(posterPixels, kMaxDocumentPagePixels * 99 / 100);

    // Its scan at 150 dpi keeps its pixels up to the library's own limit.
    const RenderPlan scan =
        planPageRender(14173.2, 14173.2, false, PageImage{29527, 29527, NYBASE_IMGTYPE_RGB});
    // 29527 px over 196.85 in is 150 dpi; checkPictureSize returning 0 means the planned size is
    // accepted, and the pixel count must come within 1 % of kMaxPixels.
    const uint64_t scanPixels = static_cast<uint64_t>(scan.width) * scan.height;
    EXPECT_EQ(nyimgfmt::checkPictureSize(scan.width, scan.height), 0u);
    EXPECT_GT(scanPixels, nyimgfmt::kMaxPixels * 99 / 100);
}

TEST(DecimalText, UsesADotWhateverTheLocale)
{
    // setlocale returns null when the German locale is not installed; the checks then run under
    // the current locale.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(decimalText(209.97333333), "209.9733");
    EXPECT_EQ(decimalText(25.4), "25.4");
    EXPECT_EQ(decimalText(297.0), "297");
    // At most four decimals are kept, trailing zeros are dropped, and a value that rounds to zero
    // prints as "0" without a sign.
    EXPECT_EQ(decimalText(-0.00001), "0");
    // Resets to "C" only when the switch to the German locale took effect.
    if (previous != nullptr) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

} // namespace
