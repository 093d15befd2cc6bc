/*
 * Builds small PDF files as strings. pdfOfObjects numbers the given objects from 1, records each
 * one's byte offset, and appends a cross-reference table and trailer that point at them. The other
 * builders only assemble object texts and hand them to it. pdfWithPageTree lays out a catalog, a
 * chain of /Pages nodes, the pages and one shared content stream; pdfWithFormBomb nests form
 * XObjects that each draw the next several times.
 */
#include "pdf_files.h"

#include <cstdio>

namespace nytest {
namespace {

std::string reference(int object)
{
    // An indirect reference with generation 0: 3 gives "3 0 R".
    return std::to_string(object) + " 0 R";
}

} // namespace

std::string pdfOfObjects(const std::vector<std::string>& objects)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t index = 0; index < objects.size(); ++index) {
        // The offset of the object's first byte, taken before appending, is what its xref entry
        // must hold.
        offsets.push_back(pdf.size());
        pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const size_t table = pdf.size();
    // Entry 0 is the head of the free list, so the table has one entry more than there are
    // objects.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        // Each xref entry is exactly 20 bytes; the 21st byte holds snprintf's terminating zero.
        char entry[21];
        // Example: offset 9 gives "0000000009 00000 n \n".
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // /Root is always object 1, so the first object must be the catalog; startxref gives the
    // offset of the xref keyword.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\n" +
           "startxref\n" + std::to_string(table) + "\n%%EOF\n";
    return pdf;
}

std::string pdfWithPageTree(const PageTreeShape& shape)
{
    // Objects: 1 the catalog, then the /Pages chain, the pages, the content.
    const int firstNode = 2;
    // Example: depth 2 and 3 pages give nodes 2 and 3, pages 4 to 6 and the content at 7.
    const int firstPage = firstNode + shape.depth;
    const int content = firstPage + shape.pages;
    // Every node gets this same /Count; -1 means the real number of pages.
    const int count = shape.claimedCount >= 0 ? shape.claimedCount : shape.pages;
    std::vector<std::string> objects{"<< /Type /Catalog /Pages " + reference(firstNode) + " >>"};
    for (int level = 0; level < shape.depth; ++level) {
        const int node = firstNode + level;
        std::string kids;
        // Nodes above the deepest have a single kid, the next node down.
        if (level + 1 < shape.depth) {
            kids = reference(node + 1);
        } else {
            for (int page = 0; page < shape.pages; ++page) {
                kids += reference(firstPage + page) + ' ';
            }
            // Listing node 2 after the pages turns the tree into a cycle back to its root.
            if (shape.loopsToRoot) {
                kids += reference(firstNode);
            }
        }
        std::string dictionary = "<< /Type /Pages /Kids [" + kids + "] /Count ";
        dictionary += std::to_string(count);
        // Only the root has no /Parent.
        if (level > 0) {
            dictionary += " /Parent " + reference(node - 1);
        }
        objects.push_back(dictionary + " >>");
    }
    for (int page = 0; page < shape.pages; ++page) {
        // Every page names the deepest node, object firstPage - 1, as its parent, and all pages
        // share one content stream.
        objects.push_back("<< /Type /Page /Parent " + reference(firstPage - 1) +
                          " /MediaBox [0 0 72 72] /Contents " + reference(content) + " >>");
    }
    // Fills a half-inch square in blue at the page's origin.
    const std::string drawing = "0 0 1 rg 0 0 36 36 re f";
    // /Length is the byte count of the data between the stream and endstream line breaks.
    objects.push_back("<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing +
                      "\nendstream");
    return pdfOfObjects(objects);
}

std::string repeated(const std::string& text, size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (size_t time = 0; time < times; ++time) {
        all += text;
    }
    return all;
}

std::string streamObject(const std::string& dictionary, const std::string& data)
{
    // The dictionary text must end in a space or be empty, since /Length is appended right after
    // it.
    return "<< " + dictionary + "/Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

std::string pdfWithFormBomb(int fanOut, int depth)
{
    // Objects: 1 the catalog, 2 the page tree, 3 the page, 4 its content,
    // the forms from 5 on, each named /F in the resources of the one before.
    const int firstForm = 5;
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Contents 4 0 R "
        "/Resources << /XObject << /F " +
            reference(firstForm) + " >> >> >>",
        streamObject("", "/F Do\n"),
    };
    for (int level = 0; level < depth; ++level) {
        // The last form draws the square and has empty resources; every other form draws the next
        // one.
        const bool last = level == depth - 1;
        const std::string content = last ? std::string("0 0 1 rg 18 18 36 36 re f\n")
                                         : repeated("/F Do\n", static_cast<size_t>(fanOut));
        const std::string resources =
            last ? "<< >>" : "<< /XObject << /F " + reference(firstForm + level + 1) + " >> >>";
        objects.push_back(streamObject(
            "/Type /XObject /Subtype /Form /BBox [0 0 72 72] /Resources " + resources + ' ',
            content));
    }
    return pdfOfObjects(objects);
}

} // namespace nytest
