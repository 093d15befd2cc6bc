// PDF files written byte by byte, for what no PDF writer makes: pages drawn
// without an image, and page trees of any shape.
#ifndef NYTEST_PDF_FILES_H
#define NYTEST_PDF_FILES_H

#include <cstddef>
#include <string>
#include <vector>

namespace nytest {

// A file of these objects, numbered from 1; the first is the catalog.
std::string pdfOfObjects(const std::vector<std::string>& objects);

// A chain of /Pages nodes above the pages, a /Count that may lie, a kid that
// may lead back to the root. Each page is one inch square with a blue square
// in its corner.
struct PageTreeShape
{
    int depth = 1;            // /Pages nodes from the root down to the pages
    int pages = 1;            // kids of the deepest node
    int claimedCount = -1;    // /Count of every node; -1 for the true count
    bool loopsToRoot = false; // the deepest node names the root among its kids
};

std::string pdfWithPageTree(const PageTreeShape& shape);

// The text times times over, as crafted content streams repeat an operator.
std::string repeated(const std::string& text, size_t times);

// A stream object of the dictionary's entries and the data.
std::string streamObject(const std::string& dictionary, const std::string& data);

// A one-inch page that draws a form which draws the next one fanOut times,
// depth forms deep, the last a blue square: fanOut^depth squares from a file
// of a few hundred bytes that nests nothing deep. Ten forms ten times over
// take poppler minutes.
std::string pdfWithFormBomb(int fanOut, int depth);

} // namespace nytest

#endif // NYTEST_PDF_FILES_H
