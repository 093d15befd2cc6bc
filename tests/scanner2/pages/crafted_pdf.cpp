/*
 * Builds PDF files by hand. slowContent repeats one filled-square drawing. write lays out the
 * catalogue, the page tree, then a page object and a content object for each entry. It records
 * each object's byte offset and ends with a cross-reference table and a trailer pointing at it.
 */
#include "crafted_pdf.h"

#include <QFile>

namespace crafted_pdf {

QByteArray slowContent(int squares)
{
    const QByteArray square = "0 0 1 rg 20 20 60 60 re f\n";
    QByteArray content;
    // Reserved once so the loop appends without regrowing.
    content.reserve(squares * square.size());
    for (int i = 0; i < squares; ++i) {
        content += square;
    }
    return content;
}

bool write(const QString& path, const QList<QByteArray>& contents, int statedCount)
{
    // Objects 1 and 2 are the catalogue and the page tree; page n is object
    // 3 + 2n and its content the object after it.
    QByteArray kids;
    for (int page = 0; page < contents.size(); ++page) {
        // Two pages give Kids "3 0 R 5 0 R ".
        kids += QByteArray::number(3 + 2 * page) + " 0 R ";
    }
    // statedCount goes into /Count as given, so it may claim more pages than Kids lists.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(statedCount) + " >>",
    };
    for (int page = 0; page < contents.size(); ++page) {
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                       QByteArray::number(4 + 2 * page) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(contents[page].size()) + " >>\nstream\n" +
                       contents[page] + "\nendstream";
    }
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    // The table opens with the free object 0, so it holds one entry more than there are objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const int offset : offsets) {
        // Offsets are ten-digit, zero-padded: the first object follows the 9-byte header and is
        // written as 0000000009.
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    // False when the open, a full write or the flush fails.
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.flush();
}

} // namespace crafted_pdf
