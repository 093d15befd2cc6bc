/*
 * Makes test pages and files with the image library and reads written files back through
 * command-line tools. makePage paints a pattern that writePage saves as one page and writeDocument
 * as many, while writeSearchablePdf draws text with Qt's PDF writer. toolOutput runs a program and
 * the readers parse its standard output, so a missing tool or a failed run shows up as an empty
 * list, a count of 0, or -1 for PDFs.
 */
#include "save_fixture.h"

#include "NyImgFmt.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace save_fixture {

Image makePage(int width, int height, NyUInt type, NyUInt dpi)
{
    Image image = nytest::paintedImage(
        static_cast<NyUInt>(width), static_cast<NyUInt>(height), type, [](NyUInt x, NyUInt y) {
            // 8-pixel squares alternate in a checker: at x=10, y=3 the sum 1+0 is odd, giving the
            // dark pixel.
            const bool stripe = (x / 8 + y / 8) % 2 == 0;
            // The two pixels differ widely in every channel, so lossy writers keep the squares
            // apart.
            return stripe ? NyImagePixel{230, 190, 150, 110} : NyImagePixel{20, 50, 80, 110};
        });
    // The dpi is set only when painting succeeded; a null image is returned as it is.
    if (image) {
        NyBase_SetImageDpi(image.get(), dpi, dpi);
    }
    return image;
}

QString writePage(const QString& fileName, int width, int height, NyUInt type)
{
    const Image page = makePage(width, height, type);
    if (!page) {
        return QString();
    }
    return NyImgFmt_SaveImage(page.get(), 0, nullptr, fileName.toUtf8().constData()) ==
                   NYBASE_ERR_OK
               ? fileName
               : QString();
}

QString writeSearchablePdf(const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A6));
    // At 72 dpi a drawing unit is one point, so (20, 40) falls well inside the A6 page.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    painter.drawText(QPointF(20, 40), kSearchableWords);
    // end() reports whether the PDF was written, so a failed write gives an empty name.
    return painter.end() ? fileName : QString();
}

QString writeDocument(const QString& fileName, int pages, int width, int height, NyUInt type)
{
    NyImgFmtWriter writer = nullptr;
    if (NyImgFmt_OpenImageWriter(fileName.toUtf8().constData(), 0, &writer) != NYBASE_ERR_OK) {
        return QString();
    }
    const Image page = makePage(width, height, type);
    bool written = page != nullptr;
    // Stops at the first page that fails, but the writer is still closed below.
    for (int i = 0; i < pages && written; ++i) {
        written = NyImgFmt_SaveImageToWriter(writer, page.get(), nullptr) == NYBASE_ERR_OK;
    }
    const bool closed = NyImgFmt_CloseImageWriter(writer) == NYBASE_ERR_OK;
    return written && closed ? fileName : QString();
}

QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds; a timeout, crash or nonzero exit all give empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int tiffPageCount(const QString& fileName)
{
    // tiffinfo prints one directory header per page, so counting the headers counts the pages.
    return toolOutput(QStringLiteral("tiffinfo"), {fileName})
        .count(QStringLiteral("TIFF Directory at offset"));
}

QStringList tiffCompressions(const QString& fileName)
{
    QStringList schemes;
    const QRegularExpression line(QStringLiteral("Compression Scheme: ([^\\n]+)"));
    auto matches = line.globalMatch(toolOutput(QStringLiteral("tiffinfo"), {fileName}));
    while (matches.hasNext()) {
        schemes << matches.next().captured(1).trimmed();
    }
    return schemes;
}

int pdfPageCount(const QString& fileName)
{
    const QRegularExpression line(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = line.match(toolOutput(QStringLiteral("pdfinfo"), {fileName}));
    // -1 when pdfinfo fails or prints no Pages line.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList identifyFrames(const QString& fileName, bool canvas)
{
    // Lower-case %w and %h give each frame's size, upper-case the canvas; the newline in the
    // format makes the split give one entry per frame.
    const QString format = canvas ? QStringLiteral("%W x %H\\n") : QStringLiteral("%w x %h\\n");
    return toolOutput(QStringLiteral("identify"), {QStringLiteral("-format"), format, fileName})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace save_fixture
