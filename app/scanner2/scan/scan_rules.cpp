/*
 * Small rules shared by the intake: image type lookup, UUID-based names, numbered file names, the
 * odd/even filter, blank-batch grouping, TIFF compression codes, colour folder names and
 * disk-space checks. BlankBatches is the only one with state, and it carries that state from one
 * page to the next.
 */
#include "scan_rules.h"

#include "std_string.h"

#include "NyImgProc.h"

#include <QStorageInfo>
#include <QtGlobal>

namespace {

constexpr NyUInt kUuidCapacity = 512;

} // namespace

NyUInt imageTypeOf(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    return info.type;
}

QString newUuidText()
{
    char uuid[kUuidCapacity] = {};
    NyBase_GetUuid(uuid, kUuidCapacity);
    return QString::fromUtf8(uuid);
}

// The name is unique only through a fresh UUID; nothing checks the disk.
QString unusedFileName(const QString& folder, const QString& suffix)
{
    return getStdFileName(folder + newUuidText() + QStringLiteral(".") + suffix);
}

// Probes by creating and then deleting a UUID-named folder; only the creation's result counts.
bool canCreateFolderIn(const QString& folder)
{
    const std::string probe = getStdString(folder + newUuidText());
    if (NyBase_CreateDir(probe.c_str()) != NYBASE_ERR_OK) {
        return false;
    }
    NyBase_DeleteDir(probe.c_str());
    return true;
}

// n counts from 1. Mode 1 keeps n=1,3,…; mode 2 keeps n=2,4,…; any other mode keeps every page.
bool evenOddKeeps(int evenOdd, int n)
{
    switch (evenOdd) {
    case 1:
        return n % 2 == 1;
    case 2:
        return n % 2 == 0;
    default:
        return true;
    }
}

bool pageIsBlank(NyImage image)
{
    NyUInt blank = 0;
    NyImgProc_ImageBlankCheck(image, nullptr, &blank);
    return blank != 0;
}

// Blank pages stay in the current batch. The first non-blank page after blanks starts the next
// one, so pages N,B,N from batch k give k,k,k+1.
int BlankBatches::batchOf(bool blank)
{
    if (blank) {
        afterBlank = true;
        return batchIndex;
    }
    if (afterBlank) {
        ++batchIndex;
    }
    afterBlank = false;
    return batchIndex;
}

QString numberedFileName(const QString& folder, const QString& prefix, int number, int digits,
                         const QString& extension)
{
    // The number is zero-padded to digits, with a negative width taken as 0. For example, 7 with 4
    // digits gives "0007", and longer numbers are not cut.
    const QString padded = QStringLiteral("%1").arg(number, qMax(digits, 0), 10, QLatin1Char('0'));
    return folder + prefix + QStringLiteral("%1.%2").arg(padded, extension);
}

NyUInt tiffCompressionFor(NyUInt imageType, int compressionBW, int compression)
{
    if (imageType == NYBASE_IMGTYPE_BINARY) {
        switch (compressionBW) {
        case 1:
            return 5;
        case 2:
            return 4;
        default:
            return 1;
        }
    }
    switch (compression) {
    case 1:
        return 5;
    case 2:
        return 7;
    default:
        return 1;
    }
}

const char* colourFolderSource(NyUInt imageType)
{
    switch (imageType) {
    case NYBASE_IMGTYPE_BINARY:
        return QT_TRANSLATE_NOOP("MainWindow", "binary");
    case NYBASE_IMGTYPE_GRAY:
        return QT_TRANSLATE_NOOP("MainWindow", "gray");
    default:
        return QT_TRANSLATE_NOOP("MainWindow", "rgb");
    }
}

bool hasEnoughDiskSpace(qint64 bytesAvailable)
{
    return bytesAvailable > Q_INT64_C(1073741823);
}

// Gives -1 for an invalid path, which hasEnoughDiskSpace rejects.
qint64 freeBytesOf(const QString& path)
{
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// The shorter string sorts first, so "9" comes before "10".
bool Greater(const QString& a, const QString& b)
{
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}
