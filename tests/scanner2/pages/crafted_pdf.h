// PDF files written object by object, for pages our writers never make: a
// page whose drawing takes seconds, a page tree that claims more pages than
// it holds.
#ifndef NYTEST_CRAFTED_PDF_H
#define NYTEST_CRAFTED_PDF_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace crafted_pdf {

// A content stream that takes the renderer seconds: `squares` squares filled
// one over the other, each smoothed at its edges.
QByteArray slowContent(int squares);

// Writes a PDF of 200 x 200 point pages drawn by `contents`, whose page tree
// states `statedCount` pages. False when the file cannot be written.
bool write(const QString& path, const QList<QByteArray>& contents, int statedCount);

} // namespace crafted_pdf

#endif
