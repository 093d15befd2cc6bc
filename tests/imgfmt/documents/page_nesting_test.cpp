// PDF pages that save the graphics state deep, in their own content or in the
// forms, tiling patterns, Type 3 glyphs, soft masks and appearances they
// draw, or whose forms, patterns and glyphs draw themselves: each draws, on
// every way a page is read, as long as drawing it stays within the
// renderer's bounds (pages that would take gigabytes are damaged, see
// page_drawing_bounds_test.cpp). Nothing looks at a page before it is drawn.
#include "document_checks.h"
#include "pdf_files.h"

#include <gtest/gtest.h>

#include <string>

using namespace imgfmt_test;

namespace {

using nytest::repeated;

// Deeper than real documents nest (a few dozen levels), far from what would
// take the renderer gigabytes.
constexpr size_t kDeep = 10000;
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
// files), the page shows its blue square.
void expectDrawnOnEveryRead(const std::string& path)
{
    EXPECT_EQ(pageCountOf(path), 1u);
    EXPECT_EQ(readEverything(path).result, NYBASE_ERR_OK);
    NyImgFmtLoadInfo info{};
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, &info, 0, NYBASE_IMGORIGIN_TOP, &image),
              NYBASE_ERR_OK);
    Image page(image);
    NyImage reduced = nullptr;
    EXPECT_EQ(NyImgFmt_LoadReducedImage(path.c_str(), NYIMGFMT_TYPE_PDF, 50, &info, 0, 0, &reduced),
              NYBASE_ERR_OK);
    Image thumbnail(reduced);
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
};

std::vector<NestedPage> nestedPages()
{
    const std::string inlineImageOfSaves = "BI /W " + std::to_string(2 * kDeep) +
                                           " /H 1 /BPC 8 /CS /G ID " + repeated("q ", kDeep) +
                                           "\nEI\n";
    const std::string thousandSaves = saves(1000) + restores(1000);
    // A page that draws `drawing` 6,000 levels deep.
    const auto deepAt = [](const std::string& drawing) {
        return saves(6000) + drawing + restores(6000) + kSquare;
    };
    return {
        {"a thousand nested saves", {saves(1000) + kSquare + restores(1000)}},
        {"ten thousand nested saves, never restored", {saves(kDeep) + kSquare}},
        {"many saves, each restored", {repeated("q Q\n", 5 * kDeep) + kSquare}},
        {"saves in a string, a comment and inline image data",
         {'(' + saves(kDeep) + ") pop\n% " + repeated("q ", kDeep) + '\n' + inlineImageOfSaves +
          kSquare}},
        {"deep inside a form",
         {saves(6000) + "/Fm0 Do\n" + restores(6000) + kSquare, {saves(6000)}}},
        {"deep inside a form drawn by a form",
         {saves(4000) + "/Fm0 Do\n" + kSquare, {saves(4000) + "/Fm1 Do\n", saves(4000)}}},
        {"deep inside a form found in the page's resources",
         {"/Fm0 Do\n" + kSquare, {"/Fm1 Do\n", saves(kDeep)}, "", false}},
        {"deep inside an annotation's appearance", {kSquare, {}, saves(kDeep)}},
        {"a form that draws itself", {"/Fm0 Do\n" + kSquare, {"q /Fm0 Do Q\n"}}},
        {"forms that draw each other", {"/Fm0 Do\n" + kSquare, {"/Fm1 Do\n", "/Fm0 Do\n"}}},
        // The pattern's, the font's and the mask's resources hold them too,
        // as in files whose contents all share one resources dictionary.
        {"a thousand saves in a tiling pattern",
         with(&Drawing::pattern, thousandSaves, {kFillWithPattern + kSquare})},
        {"deep inside a tiling pattern",
         with(&Drawing::pattern, saves(6000), {deepAt(kFillWithPattern)})},
        {"a tiling pattern that fills with itself",
         with(&Drawing::pattern, kFillWithPattern, {kFillWithPattern + kSquare})},
        {"a pattern filled deep inside a form drawn after it is set",
         with(&Drawing::pattern, saves(6000),
              {"/Pattern cs /P0 scn /Fm0 Do\n" + kSquare, {saves(6000) + "0 0 1 1 re f\n"}})},
        {"deep inside a Type 3 glyph", with(&Drawing::glyph, saves(6000), {deepAt(kShowGlyph)})},
        {"deep inside a glyph of the font a graphics state sets",
         with(&Drawing::glyph, saves(6000), {deepAt("q /GS1 gs BT (a) Tj ET Q\n")})},
        {"a Type 3 glyph that draws itself",
         with(&Drawing::glyph, kShowGlyph, {kShowGlyph + kSquare})},
        {"deep inside a soft mask's group",
         with(&Drawing::softMask, saves(6000), {deepAt(kFillWithMask)})},
    };
}

TEST(PageNesting, DeepOrSelfDrawingPagesDrawOnEveryRead)
{
    for (const NestedPage& page : nestedPages()) {
        SCOPED_TRACE(page.name);
        nytest::TempFolder dir;
        expectDrawnOnEveryRead(writePdf(dir, page.drawing));
    }
}

} // namespace
