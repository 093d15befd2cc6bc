// Nothing a PDF holds decides the program's own memory: its structure is read
// where its pages are drawn, in the renderer, under the same bounds. A
// document locked with a user password is a format variant the library does
// not read, as it always was, and one that only its owner's password guards
// reads as any other.
#include "document_checks.h"
#include "documents/pdf_renderer.h"
#include "memory_watch.h"
#include "pdf_files.h"

#include <gtest/gtest.h>

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace imgfmt_test;
using nyimgfmt::documents::PdfRenderer;

namespace {

const std::string kSquare = "0 0 1 rg 18 18 36 36 re f\n";

std::string writePdf(const nytest::TempFolder& dir, const std::string& name, const std::string& pdf)
{
    std::string path = dir.file(name);
    writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    return path;
}

// head, then `spaces` blanks, then tail, deflated as it streams.
std::string deflated(const std::string& head, size_t spaces, const std::string& tail)
{
    std::string packed;
    Pl_String sink("packed", nullptr, packed);
    Pl_Flate flate("deflate", &sink, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(head.data()), head.size());
    const std::string blanks(1 << 20, ' ');
    for (size_t left = spaces; left > 0;) {
        const size_t part = std::min(left, blanks.size());
        flate.write(reinterpret_cast<const unsigned char*>(blanks.data()), part);
        left -= part;
    }
    flate.write(reinterpret_cast<const unsigned char*>(tail.data()), tail.size());
    flate.finish();
    return packed;
}

std::string xrefEntry(int type, size_t field2, size_t field3)
{
    std::string entry(1, static_cast<char>(type));
    for (int shift = 24; shift >= 0; shift -= 8) {
        entry += static_cast<char>((field2 >> shift) & 0xFF);
    }
    entry += static_cast<char>((field3 >> 8) & 0xFF);
    entry += static_cast<char>(field3 & 0xFF);
    return entry;
}

// A one-page PDF whose page-tree root sits in an object stream, `padding`
// blanks into it: whatever reads the tree inflates all of them first.
std::string pdfWithRootInObjectStream(size_t padding)
{
    // 1 the catalog, 2 the page-tree root in object stream 5, 3 the page,
    // 4 its content, 6 the cross-reference stream.
    const std::string header = "2 " + std::to_string(padding) + '\n';
    const std::string packed =
        deflated(header, padding, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    std::string pdf = "%PDF-1.5\n";
    std::vector<size_t> offsets(7, 0);
    const auto add = [&pdf, &offsets](int number, const std::string& body) {
        offsets[number] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Contents 4 0 R >>");
    add(4, nytest::streamObject("", kSquare));
    add(5, "<< /Type /ObjStm /N 1 /First " + std::to_string(header.size()) +
               " /Filter /FlateDecode /Length " + std::to_string(packed.size()) + " >>\nstream\n" +
               packed + "\nendstream");
    offsets[6] = pdf.size();
    std::string entries = xrefEntry(0, 0, 65535) + xrefEntry(1, offsets[1], 0) +
                          xrefEntry(2, 5, 0) + xrefEntry(1, offsets[3], 0) +
                          xrefEntry(1, offsets[4], 0) + xrefEntry(1, offsets[5], 0);
    entries += xrefEntry(1, offsets[6], 0);
    add(6, "<< /Type /XRef /Size 7 /W [1 4 2] /Root 1 0 R /Length " +
               std::to_string(entries.size()) + " >>\nstream\n" + entries + "\nendstream");
    pdf += "startxref\n" + std::to_string(offsets[6]) + "\n%%EOF\n";
    return pdf;
}

// A page tree that inflates to more than a renderer may take would have
// taken the program as much: now the renderer pays for it, reading the tree
// as far as its heap bound lets it. With a deadline far off, only that bound
// can end it.
TEST(DocumentReadingBounds, APageTreeInAnInflatingObjectStreamCostsTheRendererNotTheProgram)
{
    nytest::TempFolder dir;
    const std::string modest = writePdf(dir, "modest.pdf", pdfWithRootInObjectStream(1 << 20));
    ASSERT_EQ(pageCountOf(modest), 1u) << "the object stream does not read";
    const std::string inflating =
        writePdf(dir, "inflating.pdf", pdfWithRootInObjectStream(size_t{256} << 20));

    PdfRenderer::setCallDeadline(std::chrono::hours(1));
    NyResult result = NYBASE_ERR_OK;
    const MemorySeen memory = watchMemory([&] {
        NyImage image = nullptr;
        result = NyImgFmt_LoadImage(inflating.c_str(), 0, nullptr, 0, 0, &image);
        NyBase_DestroyImage(image);
    });
    PdfRenderer::setCallDeadline(PdfRenderer::kCallDeadline);
    EXPECT_TRUE(result == NYBASE_ERR_OK || result == NYBASE_ERR_FILEERROR) << result;
    EXPECT_GT(memory.rendererKiB, 0) << "the renderer was never seen";
    EXPECT_LT(memory.rendererKiB, 256 * 1024);
    EXPECT_LT(memory.ownGrowthKiB, 64 * 1024);
}

// Our own pages, encrypted by qpdf.
std::string encrypted(const std::string& pdf, const char* userPassword)
{
    QPDF document;
    document.processMemoryFile("squares", pdf.data(), pdf.size());
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setR6EncryptionParameters(userPassword, "owner", true, true, true, true, true, true,
                                     qpdf_r3p_full, true);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

struct LockedCase
{
    const char* name;
    const char* userPassword;
    NyResult expected;
};

TEST(DocumentReadingBounds, OnlyADocumentLockedForItsReadersIsUnsupported)
{
    const std::string squares = nytest::pdfWithPageTree({1, 2, -1, false});
    const LockedCase cases[] = {
        {"a user password", "reader", NYIMGFMT_ERR_UNSUPPORTED},
        {"the owner's password only", "", NYBASE_ERR_OK},
    };
    for (const LockedCase& locked : cases) {
        SCOPED_TRACE(locked.name);
        nytest::TempFolder dir;
        const std::string path =
            writePdf(dir, "locked.pdf", encrypted(squares, locked.userPassword));
        NyImgFmtReader reader = nullptr;
        EXPECT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), locked.expected);
        NyImgFmt_CloseImageReader(reader);
        NyImage image = nullptr;
        EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image), locked.expected);
        Image page(image);
        NyImage reduced = nullptr;
        EXPECT_EQ(NyImgFmt_LoadReducedImage(path.c_str(), 0, 50, nullptr, 0, 0, &reduced),
                  locked.expected);
        Image thumbnail(reduced);
        EXPECT_EQ(image != nullptr, locked.expected == NYBASE_ERR_OK);
    }
}

} // namespace
