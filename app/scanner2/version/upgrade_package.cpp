/*
 * Helpers for the update check: naming a downloaded package, preparing and clearing the private
 * folder it goes into, verifying it by MD5, finding its entry in the service's list and building
 * the upgrade program's command line. They keep no state; each call stands alone.
 */
#include "upgrade_package.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace upgrade_package {

namespace {

// Applied to each part after replacement, so a file name is at most 63 + 1 + 63 = 127 bytes.
constexpr int kPartBytes = 63;
const QString kFolderName = QStringLiteral("upgrade");
constexpr mode_t kPrivateMode = 0700;

// Letters, digits, '.', '-' and '_' stay; everything else becomes '_'.
QString safePart(const QString& text)
{
    QByteArray part = text.toUtf8();
    for (char& c : part) {
        // Works on UTF-8 bytes, so every byte of a non-ASCII character becomes its own '_': "1.2
        // β" gives "1.2___". The result is ASCII only, which fromLatin1 reads exactly.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!kept) {
            c = '_';
        }
    }
    return QString::fromLatin1(part.left(kPartBytes));
}

QString suffixOf(const QString& url)
{
    const int dot = url.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || url.indexOf(QLatin1Char('/'), dot) >= 0) {
        return QString();
    }
    return url.mid(dot + 1);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString fileName(const QString& version, const QString& url)
{
    QString name = safePart(version);
    // Example: version "../x" becomes ".._x" and then "_x", so no name can be "..", "." or hidden.
    while (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    if (name.isEmpty()) {
        name = QStringLiteral("package");
    }
    const QString suffix = safePart(suffixOf(url));
    return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
}

QString privateFolder(const QString& configFolder, QString* error)
{
    // Without a trailing '/', which would make lstat follow a link.
    const QString folder = QDir(configFolder).filePath(kFolderName);
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), kPrivateMode) != 0 && errno != EEXIST) {
        *error = systemError();
        return QString();
    }
    struct stat info = {};
    // lstat reports a link itself rather than its target, so a link to another folder fails the
    // S_ISDIR test.
    if (lstat(path.constData(), &info) != 0) {
        *error = systemError();
        return QString();
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        // Gives systemError a reason to report: ENOTDIR for a non-folder, EPERM for a folder of
        // another user.
        errno = S_ISDIR(info.st_mode) ? EPERM : ENOTDIR;
        *error = systemError();
        return QString();
    }
    // 07777 keeps the permission, setuid, setgid and sticky bits; chmod runs only when they differ
    // from 0700.
    if ((info.st_mode & 07777) != kPrivateMode && chmod(path.constData(), kPrivateMode) != 0) {
        *error = systemError();
        return QString();
    }
    return folder + QLatin1Char('/');
}

void removeLeftOvers(const QString& configFolder)
{
    const QString folder = QDir(configFolder).filePath(kFolderName);
    if (QFileInfo(folder).isSymLink()) {
        return;
    }
    // Only files, hidden ones included; subfolders are left in place.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        QFile::remove(file.filePath());
    }
}

QString fileMd5(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        return QString();
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool matches(const QString& path, const QString& md5)
{
    const QString actual = fileMd5(path);
    // An unreadable file gives an empty digest, which never matches, not even an empty md5; the
    // hex is lower-case, so an upper-case md5 never matches.
    return !actual.isEmpty() && actual == md5;
}

const NyVersionInfo* findVersion(const NyVersionInfo* list, uint32_t count, const QString& version)
{
    for (uint32_t i = 0; list != nullptr && i < count; ++i) {
        if (list[i].version != nullptr && QString::fromUtf8(list[i].version) == version) {
            return &list[i];
        }
    }
    return nullptr;
}

QStringList programArguments(const QString& oemName, const QString& packagePath,
                             const QString& language)
{
    return {QStringLiteral("-appName=%1").arg(QStringLiteral("Scanner")),
            QStringLiteral("-oemName=%1").arg(oemName),
            QStringLiteral("-pkgpath=%1").arg(packagePath),
            QStringLiteral("-type=%1").arg(QStringLiteral("upgrade")),
            QStringLiteral("-language=%1").arg(language)};
}

} // namespace upgrade_package
