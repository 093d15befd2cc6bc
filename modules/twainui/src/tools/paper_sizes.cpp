/*
 * Maps the device's paper names to a width in millimetres and a height-to-width ratio for the
 * preview, and derives a ruler step and orientation from a name. Fixed papers come from a table
 * built once; the document's own size is computed from a sheet measure at the given resolution.
 */
#include "paper_sizes.h"

#include <QHash>

namespace nytwainui {

namespace {

const QHash<QString, PaperSize>& paperTable()
{
    // A function-local static, so the table is built on first use; A4 is 210 mm across with ratio
    // 297/210, about 1.414, and landscape entries swap the two sides.
    static const QHash<QString, PaperSize> table = {
        {QStringLiteral("A3"), {297, 420.0 / 297}},
        {QStringLiteral("A4"), {210, 297.0 / 210}},
        {QStringLiteral("A4横向"), {297, 210.0 / 297}},
        {QStringLiteral("A5"), {148, 210.0 / 148}},
        {QStringLiteral("A5横向"), {210, 148.0 / 210}},
        {QStringLiteral("A6"), {105, 148.0 / 105}},
        {QStringLiteral("A6横向"), {148, 105.0 / 148}},
        {QStringLiteral("B4"), {250, 353.0 / 250}},
        {QStringLiteral("B5"), {176, 250.0 / 176}},
        {QStringLiteral("B5横向"), {250, 176.0 / 250}},
        {QStringLiteral("B6"), {125, 176.0 / 125}},
        {QStringLiteral("B6横向"), {176, 125.0 / 176}},
        {QStringLiteral("8开"), {270, 390.0 / 270}},
        {QStringLiteral("16开"), {190, 270.0 / 190}},
        {QStringLiteral("16开横向"), {270, 190.0 / 270}},
        {QStringLiteral("Letter"), {216, 279.0 / 216}},
        {QStringLiteral("Letter横向"), {279, 216.0 / 279}},
        {QStringLiteral("Double Letter"), {216, 559.0 / 216}},
        {QStringLiteral("LEGAL"), {216, 356.0 / 216}},
        {QStringLiteral("三联试卷"), {270, 560.0 / 270}},
        {QStringLiteral("最大扫描尺寸"), {297, 3307.0 / 1169}},
    };
    return table;
}

// A scanned sheet of the document's own size: its pixels across and its
// height / width at each resolution that has a measure.
struct SheetMeasure
{
    int dpi;
    int pixelsAcross;
    double ratio;
};

// Looked up only on an exact resolution match, so 300 dpi gives no size.
constexpr SheetMeasure kSheetMeasures[] = {
    {100, 1189, 1795.0 / 1189},
    {150, 1784, 1795.0 / 1784},
    {200, 3567, 1795.0 / 1189},
    {240, 2854, 2154.0 / 1427},
};

constexpr double kMmPerInch = 25.4;

} // namespace

std::optional<PaperSize> paperSizeOf(const QString& name, double dpi)
{
    if (name == QStringLiteral("匹配原始尺寸")) {
        for (const SheetMeasure& measure : kSheetMeasures) {
            if (dpi == measure.dpi) {
                // Pixels across times 25.4 over dpi gives millimetres: 1189 px at 100 dpi is
                // 302.006 mm.
                return PaperSize{measure.pixelsAcross * kMmPerInch / measure.dpi, measure.ratio};
            }
        }
        return std::nullopt;
    }
    const auto found = paperTable().constFind(name);
    if (found == paperTable().constEnd()) {
        return std::nullopt;
    }
    return *found;
}

// Digits are tried in the order 3, 4, 5, 6, so "A3" gives 2, "B5" gives 6 and "16开" gives 8
// through its '6'; names with none of them, such as "Letter", give 4.
int rulerStepOf(const QString& name)
{
    if (name.contains(QLatin1Char('3'))) {
        return 2;
    }
    if (name.contains(QLatin1Char('4'))) {
        return 4;
    }
    if (name.contains(QLatin1Char('5'))) {
        return 6;
    }
    if (name.contains(QLatin1Char('6'))) {
        return 8;
    }
    return 4;
}

bool isLandscapePaper(const QString& name)
{
    return name.contains(QStringLiteral("横向"));
}

} // namespace nytwainui
