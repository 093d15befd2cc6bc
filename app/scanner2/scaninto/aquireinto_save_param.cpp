/*
 * Maps a stored format index to its file extension, its OCR flag and the entry the dialog lists,
 * and checks whether a record's folder and name prefix can be used to write files.
 * destinationProblem tests the folder before the prefix, so a record with both faults reports
 * FolderNotAbsolute.
 */
#include "aquireinto_save_param.h"

#include "output_formats.h"

#include <algorithm>

namespace {

// Indexes 10 and 11 have the same extensions as 7 and 8 in kExtensions, "pdf" and "ofd".
constexpr int kFormatOcrPdf = 10;
constexpr int kFormatOcrOfd = 11;

// Room for the number and the extension in a 255-byte file name.
constexpr int kMaxPrefixBytes = 240;

const char* const kExtensions[] = {"jpg", "bmp", "png", "ppm", "pgm", "pbm",
                                   "tif", "pdf", "ofd", "gif", "pdf", "ofd"};
// Twelve entries, so any index of 12 or more falls outside the table.
constexpr int kStoredFormatCount = static_cast<int>(sizeof kExtensions / sizeof kExtensions[0]);

// The characters that the prefix field refuses, and the control characters.
bool isForbiddenPrefixCharacter(QChar c)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Other_Control covers characters such as tab and line feed, which the list above does not
    // name.
    return forbidden.contains(c) || c.category() == QChar::Other_Control;
}

} // namespace

QString formatExtension(int formatIndex)
{
    // Both -1 (no selection) and 12 give "jpg".
    if (formatIndex < 0 || formatIndex >= kStoredFormatCount) {
        return QStringLiteral("jpg");
    }
    return QString::fromLatin1(kExtensions[formatIndex]);
}

bool formatIsOcr(int formatIndex)
{
    return formatIndex == kFormatOcrPdf || formatIndex == kFormatOcrOfd;
}

int listedFormatIndex(int storedFormat)
{
    if (storedFormat < 0) {
        return -1;
    }
    if (storedFormat >= kStoredFormatCount) {
        return 0;
    }
    // Stored 10 or 11 lists as GIF; stored 7 stays 7.
    return formatIsOcr(storedFormat) ? output_formats::kGif : storedFormat;
}

bool isSafeNamePrefix(const QString& prefix)
{
    // The limit counts UTF-8 bytes, not characters. For example, 80 three-byte characters make 240
    // bytes and pass, while 81 make 243 and fail.
    if (prefix == QLatin1String(".") || prefix == QLatin1String("..") ||
        prefix.toUtf8().size() > kMaxPrefixBytes) {
        return false;
    }
    // An empty prefix passes, because none_of holds on an empty range.
    return std::none_of(prefix.begin(), prefix.end(), isForbiddenPrefixCharacter);
}

DestinationProblem destinationProblem(const AquireIntoSaveParam& param)
{
    if (!param.savePath.startsWith(QLatin1Char('/'))) {
        return DestinationProblem::FolderNotAbsolute;
    }
    if (!isSafeNamePrefix(param.namePrefix)) {
        return DestinationProblem::UnsafePrefix;
    }
    return DestinationProblem::None;
}
