// Page files made by the saving and export tests, and what the usual tools
// (tiffinfo, pdfinfo, identify) say about the files written.
#ifndef NY_TEST_SAVE_FIXTURE_H
#define NY_TEST_SAVE_FIXTURE_H

#include "test_images.h"

#include <QString>
#include <QStringList>

namespace save_fixture {

using nytest::Image;

// A page with a pattern that survives lossy formats; bilevel pages are
// stripes.
Image makePage(int width, int height, NyUInt type, NyUInt dpi = 200);

// One page into fileName (format by suffix); an empty name on failure.
QString writePage(const QString& fileName, int width, int height, NyUInt type);
// pages pages into one TIFF, PDF or OFD file; an empty name on failure.
QString writeDocument(const QString& fileName, int pages, int width, int height, NyUInt type);

// The words of writeSearchablePdf's page.
inline const QString kSearchableWords = QStringLiteral("Searchable words");
// A one-page PDF whose words pdftotext finds; an empty name on failure.
QString writeSearchablePdf(const QString& fileName);

// The standard output of a program, empty when it fails.
QString toolOutput(const QString& program, const QStringList& arguments);

int tiffPageCount(const QString& fileName);
// The "Compression Scheme" lines of tiffinfo, one per page.
QStringList tiffCompressions(const QString& fileName);
int pdfPageCount(const QString& fileName);
// identify's "<width>x<height>" of every frame, with the canvas of a GIF
// when canvas is set ("%W x %H").
QStringList identifyFrames(const QString& fileName, bool canvas = false);

} // namespace save_fixture

#endif
