// PDF pages that save the graphics state deeper than any real document, in
// their own content or in the forms, tiling patterns, Type 3 glyphs, soft
// masks and appearances they draw: refused as damaged before the renderer
// spends gigabytes on them, on every way a page is read. Pages that nest as
// deep as real ones draw as before.
#include "document_checks.h"
#include "documents/pdf_page_nesting.h"
#include "pdf_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

using namespace imgfmt_test;
using nyimgfmt::documents::kMaxGraphicsStateNesting;

namespace {

using nytest::repeated;

constexpr size_t kBound = kMaxGraphicsStateNesting;
const std::string kSquare = "0 0 1 rg 18 18 36 36 re f\n";

std::string saves(size_t count)
{
    return repeated("q\n", count);
}

std::string restores(size_t count)
{
    return repeated("Q\n", count);
}

// A one-inch page drawn by `page`, whose resources name forms /Fm0, /Fm1...
// drawn by `forms`, the tiling pattern /P0 drawn by `pattern`, the Type 3
// font /T0 whose glyph "a" draws `glyph`, the graphics state /GS0 whose soft
// mask's group draws `softMask` and /GS1 that sets the font /T0; and an
// annotation whose appearance draws `appearance` when it is not empty.
struct Drawing
{
    std::string page{};
    std::vector<std::string> forms{};
    std::string appearance{};
    // Otherwise the forms, the pattern and the mask have empty resources of
    // their own and the font none, and the renderer finds the names they
    // draw in the page's.
    bool formsNameTheForms = true;
    std::string pattern{};
    std::string glyph{};
    std::string softMask{};
};

// drawing, with `content` drawn by its pattern, glyph or soft mask.
Drawing with(std::string Drawing::*holder, const std::string& content, Drawing drawing)
{
    drawing.*holder = content;
    return drawing;
}

const std::string kFillWithPattern = "q /Pattern cs /P0 scn 0 0 1 1 re f Q\n";
const std::string kShowGlyph = "q BT /T0 1 Tf (a) Tj ET Q\n";
const std::string kFillWithMask = "q /GS0 gs 0 0 1 1 re f Q\n";

std::string formObject(const std::string& content, const std::string& resources,
                       const std::string& more = "")
{
    return nytest::streamObject("/Type /XObject /Subtype /Form /BBox [0 0 72 72] " + more +
                                    "/Resources " + resources + ' ',
                                content);
}

std::string pdfOf(const Drawing& drawing)
{
    // 1 the catalog, 2 the page tree, 3 the page, 4 its content, 5 the
    // annotation, 6 its appearance, 7 the pattern, 8 the font, 9 its glyph,
    // 10 the graphics state, 11 its mask's group, 12 the graphics state with
    // the font, the forms from 13 on.
    const size_t firstForm = 13;
    std::string names;
    for (size_t form = 0; form < drawing.forms.size(); ++form) {
        names += "/Fm" + std::to_string(form) + ' ' + std::to_string(firstForm + form) + " 0 R ";
    }
    const std::string resources = "<< /XObject << " + names +
                                  ">> /Pattern << /P0 7 0 R >> /Font << /T0 8 0 R >> "
                                  "/ExtGState << /GS0 10 0 R /GS1 12 0 R >> >>";
    const std::string ownResources = drawing.formsNameTheForms ? resources : "<< >>";
    const std::string fontResources =
        drawing.formsNameTheForms ? "/Resources " + resources + ' ' : "";
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Resources " +
                       resources + " /Contents 4 0 R";
    if (!drawing.appearance.empty()) {
        page += " /Annots [5 0 R]";
    }
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page + " >>",
        nytest::streamObject("", drawing.page),
        "<< /Type /Annot /Subtype /Square /Rect [0 0 72 72] /AP << /N 6 0 R >> >>",
        formObject(drawing.appearance, "<< >>"),
        nytest::streamObject(
            "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 72 72] "
            "/XStep 72 /YStep 72 /Resources " +
                ownResources + ' ',
            drawing.pattern),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
        "/CharProcs << /a 9 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
        "/FirstChar 97 /LastChar 97 /Widths [1] " +
            fontResources + ">>",
        nytest::streamObject("", "1 0 d0\n" + drawing.glyph),
        "<< /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G 11 0 R >> >>",
        formObject(drawing.softMask, ownResources,
                   "/Group << /S /Transparency /CS /DeviceGray >> "),
        "<< /Type /ExtGState /Font [8 0 R 1] >>",
    };
    for (const std::string& form : drawing.forms) {
        objects.push_back(formObject(form, ownResources));
    }
    return nytest::pdfOfObjects(objects);
}

std::string writePdf(const nytest::TempFolder& dir, const Drawing& drawing)
{
    std::string path = dir.file("nested.pdf");
    const std::string pdf = pdfOf(drawing);
    writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    return path;
}

// As a reader (page count, size, pixels: export, insert and the view), as a
// first page and as a reduced first page (thumbnails, the check of opened
// files). A page that draws shows its blue square.
void expectOnEveryRead(const std::string& path, NyResult expected)
{
    EXPECT_EQ(pageCountOf(path), 1u);
    EXPECT_EQ(readEverything(path).result, expected);
    NyImgFmtLoadInfo info{};
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, &info, 0, NYBASE_IMGORIGIN_TOP, &image),
              expected);
    Image page(image);
    NyImage reduced = nullptr;
    EXPECT_EQ(NyImgFmt_LoadReducedImage(path.c_str(), NYIMGFMT_TYPE_PDF, 50, &info, 0, 0, &reduced),
              expected);
    Image thumbnail(reduced);
    if (expected != NYBASE_ERR_OK) {
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(reduced, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(infoOf(image).width, 200u);
    NyImagePixel middle{};
    ASSERT_EQ(NyBase_GetImagePixel(image, 100, 100, &middle), NYBASE_ERR_OK);
    EXPECT_LT(middle.r, 64);
    EXPECT_GT(middle.b, 192);
    EXPECT_NE(reduced, nullptr);
}

struct NestedPage
{
    const char* name;
    Drawing drawing;
    NyResult expected;
};

std::vector<NestedPage> nestedPages()
{
    const std::string inlineImageOfSaves = "BI /W " + std::to_string(2 * (kBound + 1)) +
                                           " /H 1 /BPC 8 /CS /G ID " + repeated("q ", kBound + 1) +
                                           "\nEI\n";
    const NyResult damaged = NYBASE_ERR_FILEERROR;
    const std::string thousandSaves = saves(1000) + restores(1000);
    // A page that draws `drawing` 6,000 levels deep.
    const auto deepAt = [](const std::string& drawing) {
        return saves(6000) + drawing + restores(6000) + kSquare;
    };
    return {
        {"a thousand nested saves", {saves(1000) + kSquare + restores(1000)}, NYBASE_ERR_OK},
        {"as deep as the bound", {saves(kBound) + kSquare + restores(kBound)}, NYBASE_ERR_OK},
        {"one level beyond the bound", {saves(kBound + 1) + kSquare}, damaged},
        {"many saves, each restored", {repeated("q Q\n", 5 * kBound) + kSquare}, NYBASE_ERR_OK},
        // The renderer ignores a restore with nothing saved.
        {"restores before any save", {restores(kBound) + saves(kBound + 1) + kSquare}, damaged},
        {"saves in a string, a comment and inline image data",
         {'(' + saves(kBound + 1) + ") pop\n% " + repeated("q ", kBound + 1) + '\n' +
          inlineImageOfSaves + kSquare},
         NYBASE_ERR_OK},
        {"a form drawn twice, not very deep",
         {saves(3000) + "/Fm0 Do\n" + restores(3000) + "/Fm0 Do\n" + kSquare,
          {saves(6000) + restores(6000)}},
         NYBASE_ERR_OK},
        {"deep inside a form",
         {saves(6000) + "/Fm0 Do\n" + restores(6000) + kSquare, {saves(6000)}},
         damaged},
        {"deep inside a form drawn by a form",
         {saves(4000) + "/Fm0 Do\n" + kSquare, {saves(4000) + "/Fm1 Do\n", saves(4000)}},
         damaged},
        {"deep inside a form found in the page's resources",
         {"/Fm0 Do\n" + kSquare, {"/Fm1 Do\n", saves(kBound + 1)}, "", false},
         damaged},
        {"deep inside an annotation's appearance", {kSquare, {}, saves(kBound + 1)}, damaged},
        {"a form that draws itself", {"/Fm0 Do\n" + kSquare, {"q /Fm0 Do Q\n"}}, damaged},
        {"forms that draw each other",
         {"/Fm0 Do\n" + kSquare, {"/Fm1 Do\n", "/Fm0 Do\n"}},
         damaged},
        // The pattern's, the font's and the mask's resources hold them too,
        // as in files whose contents all share one resources dictionary.
        {"a thousand saves in a tiling pattern",
         with(&Drawing::pattern, thousandSaves, {kFillWithPattern + kSquare}), NYBASE_ERR_OK},
        {"deep inside a tiling pattern",
         with(&Drawing::pattern, saves(6000), {deepAt(kFillWithPattern)}), damaged},
        {"a tiling pattern that fills with itself",
         with(&Drawing::pattern, kFillWithPattern, {kFillWithPattern + kSquare}), damaged},
        // The fill stays with the state that the form is drawn with.
        {"a pattern filled deep inside a form drawn after it is set",
         with(&Drawing::pattern, saves(6000),
              {"/Pattern cs /P0 scn /Fm0 Do\n" + kSquare, {saves(6000) + "0 0 1 1 re f\n"}}),
         damaged},
        {"a thousand saves in a Type 3 glyph",
         with(&Drawing::glyph, thousandSaves, {kShowGlyph + kSquare}), NYBASE_ERR_OK},
        {"deep inside a Type 3 glyph", with(&Drawing::glyph, saves(6000), {deepAt(kShowGlyph)}),
         damaged},
        {"deep inside a glyph of the font a graphics state sets",
         with(&Drawing::glyph, saves(6000), {deepAt("q /GS1 gs BT (a) Tj ET Q\n")}), damaged},
        {"deep inside a form that a glyph finds in the page's resources",
         with(&Drawing::glyph, "/Fm0 Do\n", {kShowGlyph + kSquare, {saves(kBound + 1)}, "", false}),
         damaged},
        {"a thousand saves in a soft mask's group",
         with(&Drawing::softMask, thousandSaves, {kFillWithMask + kSquare}), NYBASE_ERR_OK},
        {"deep inside a soft mask's group",
         with(&Drawing::softMask, saves(6000), {deepAt(kFillWithMask)}), damaged},
    };
}

TEST(PageNesting, DeeperThanTheBoundIsDamagedOnEveryRead)
{
    for (const NestedPage& page : nestedPages()) {
        SCOPED_TRACE(page.name);
        nytest::TempFolder dir;
        expectOnEveryRead(writePdf(dir, page.drawing), page.expected);
    }
}

// The peak of this process's resident memory, in KiB, since it was last
// reset.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value) {
            return value;
        }
    }
    return -1;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The 2 MB page that would take the renderer 5 GB is refused at once, and
// the look at it takes little memory.
TEST(PageNesting, AMillionSavesAreRefusedAtOnceInLittleMemory)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, {saves(1000000) + kSquare});
    resetPeakResident();
    const long before = peakResidentKiB();
    ASSERT_GT(before, 0);
    const auto start = std::chrono::steady_clock::now();
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image), NYBASE_ERR_FILEERROR);
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    EXPECT_EQ(image, nullptr);
    EXPECT_LT(peakResidentKiB() - before, 32 * 1024);
    EXPECT_LT(tookMs, 5000);
}

} // namespace
