// What the document tests share: pages written through the library's writer,
// pages read back, and the outside tools' view of a file.
#ifndef IMGFMT_DOCUMENTS_TEST_DOCUMENT_CHECKS_H
#define IMGFMT_DOCUMENTS_TEST_DOCUMENT_CHECKS_H

#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <string>
#include <vector>

namespace imgfmt_test {

// Writes the pages through NyImgFmt_OpenImageWriter; the close result.
NyResult writePages(const std::string& path, NyUInt fmtType, const std::vector<NyImage>& pages,
                    const NyImgFmtSaveInfo* info = nullptr);

// Every page of a file through the general reader; empty when it does not open.
std::vector<Image> readAllPages(const std::string& path, NyResult* result = nullptr);

NyUInt pageCountOf(const std::string& path, NyResult* result = nullptr);

// What a page becomes in a document: for lossy pages the picture through a
// JPEG file of that quality, for bilevel ones the picture itself; in the
// type the page is read back in.
Image documentReference(NyImage picture, NyUInt readType, NyUInt jpegQuality,
                        const std::string& scratchFolder);

// A page rendered by pdftoppm at a resolution, as gray or colour.
Image renderWithPdftoppm(const std::string& pdf, int page, int dpi, bool gray);

// The "pdfimages -list" rows: one line per image, columns split on blanks.
std::vector<std::vector<std::string>> pdfImagesList(const std::string& pdf);

// "Page size" of page (from 1) as pdfinfo prints it, in points.
bool pdfPageSize(const std::string& pdf, int page, double* width, double* height);

// Names of the files in a folder that are not in names.
std::vector<std::string> strayFiles(const nytest::TempFolder& dir,
                                    const std::vector<std::string>& names);

} // namespace imgfmt_test

#endif // IMGFMT_DOCUMENTS_TEST_DOCUMENT_CHECKS_H
