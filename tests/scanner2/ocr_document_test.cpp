// The document that the OCR thread of a scan-into run makes of a finished
// file: written beside it and renamed over it, or nothing at all.
#include "ocr_document.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

// A disk that refuses to flush is played here, in front of the C library's
// fsync for the whole test program.
namespace {
std::atomic<int> g_fsyncError{0};
} // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    if (const int error = g_fsyncError.load()) {
        errno = error;
        return -1;
    }
    static const auto next = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}

namespace {

// The words are the test's own; no quote character is in them.
QString quoted(const QStringList& words)
{
    QString line;
    for (const QString& word : words) {
        line += " '" + word + "'";
    }
    return line;
}

QString output(const QStringList& command)
{
    QByteArray text;
    if (FILE* pipe = ::popen(quoted(command).toUtf8().constData(), "r")) {
        char chunk[4096];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
            text.append(chunk, static_cast<int>(got));
        }
        ::pclose(pipe);
    }
    return QString::fromUtf8(text);
}

QByteArray contentOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Gray TIFF pages with a line of print each, as a scan-into run of an OCR
// scheme writes them: TIFF content under the document's name.
bool renderTiff(const QString& fileName, const QStringList& lines)
{
    QStringList arguments{"convert"};
    for (const QString& line : lines) {
        arguments << "("
                  << "-size"
                  << "1240x300"
                  << "xc:white"
                  << "-fill"
                  << "black"
                  << "-font"
                  << "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                  << "-pointsize"
                  << "48"
                  << "-annotate"
                  << "+60+160" << line << ")";
    }
    arguments << "-density"
              << "300"
              << "-colorspace"
              << "Gray"
              << "-compress"
              << "lzw"
              << "tiff:" + fileName;
    return std::system(quoted(arguments).toUtf8().constData()) == 0;
}

// Points every strip of the file's second page past its end, so that the
// page is listed but cannot be read (a little-endian TIFF, as convert
// writes it).
bool breakSecondPage(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    QByteArray bytes = file.readAll();
    const auto u16 = [&](qint64 at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](qint64 at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const quint32 first = u32(4);
    const quint32 second = u32(first + 2 + 12 * u16(first));
    if (second == 0) {
        return false;
    }
    for (quint16 entry = 0; entry < u16(second); ++entry) {
        const qint64 at = second + 2 + 12 * entry;
        if (u16(at) != 273 || u16(at + 2) != 4) { // StripOffsets as LONGs
            continue;
        }
        const quint32 strips = u32(at + 4);
        const qint64 offsets = strips == 1 ? at + 8 : u32(at + 8);
        for (quint32 strip = 0; strip < strips; ++strip) {
            qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()) + 4096,
                                     bytes.data() + offsets + 4 * strip);
        }
        return file.seek(0) && file.write(bytes) == bytes.size();
    }
    return false;
}

class OcrDocument : public testing::Test
{
protected:
    QString path(const char* name) const
    {
        return QString::fromStdString(m_folder.path()) + "/" + QLatin1String(name);
    }
    QStringList folderEntries() const
    {
        return QDir(QString::fromStdString(m_folder.path())).entryList(QDir::Files);
    }

    nytest::TempFolder m_folder;
};

TEST_F(OcrDocument, ScannedPagesBecomeOneSearchableDocumentUnderTheSameName)
{
    const QString fileName = path("DOVozu001.pdf");
    ASSERT_TRUE(renderTiff(fileName, {"Harbour invoice 48213", "Garden committee minutes"}));

    EXPECT_EQ(recogniseIntoDocument(fileName), NYBASE_ERR_OK);

    EXPECT_TRUE(contentOf(fileName).startsWith("%PDF"));
    EXPECT_TRUE(output({"pdfinfo", fileName}).contains(QRegularExpression("Pages:\\s+2\\n")));
    const QString text = output({"pdftotext", fileName, "-"});
    EXPECT_TRUE(text.contains("48213")) << text.toStdString();
    EXPECT_TRUE(text.contains("committee")) << text.toStdString();
    EXPECT_EQ(folderEntries(), QStringList{"DOVozu001.pdf"});
}

// The document takes the file's place with the file's permissions: a file
// kept from other users stays so.
TEST_F(OcrDocument, TheDocumentKeepsTheFilesPermissions)
{
    const QString fileName = path("DOVozu003.pdf");
    ASSERT_TRUE(renderTiff(fileName, {"Harbour invoice 48213"}));
    const std::string name = fileName.toStdString();
    ASSERT_EQ(::chmod(name.c_str(), 0600), 0);

    ASSERT_EQ(recogniseIntoDocument(fileName), NYBASE_ERR_OK);

    struct stat status
    {
    };
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_TRUE(contentOf(fileName).startsWith("%PDF"));
}

// A document that cannot be flushed to disk never replaces the file: after a
// power cut the file would be empty.
TEST_F(OcrDocument, ADocumentThatDoesNotReachTheDiskLeavesTheFileAsItWas)
{
    const QString fileName = path("DOVozu004.pdf");
    ASSERT_TRUE(renderTiff(fileName, {"Harbour invoice 48213"}));
    const QByteArray before = contentOf(fileName);

    g_fsyncError = EIO;
    const NyResult result = recogniseIntoDocument(fileName);
    g_fsyncError = 0;

    EXPECT_NE(result, NYBASE_ERR_OK);
    EXPECT_EQ(contentOf(fileName), before);
    EXPECT_EQ(folderEntries(), QStringList{"DOVozu004.pdf"});
}

// A file with a page that does not load keeps all its pages: a document of
// the others would replace it.
TEST_F(OcrDocument, AFileWithAnUnreadablePageStaysAsItWas)
{
    const QString fileName = path("DOVozu002.pdf");
    ASSERT_TRUE(renderTiff(fileName, {"Harbour invoice 48213", "Garden committee minutes"}));
    ASSERT_TRUE(breakSecondPage(fileName));
    const QByteArray before = contentOf(fileName);

    EXPECT_NE(recogniseIntoDocument(fileName), NYBASE_ERR_OK);

    EXPECT_EQ(contentOf(fileName), before);
    EXPECT_EQ(folderEntries(), QStringList{"DOVozu002.pdf"});
}

// Whatever cannot become a document stays as it was, and nothing else is
// left in its folder.
TEST_F(OcrDocument, AFileThatGivesNoDocumentStaysAsItWas)
{
    struct Row
    {
        const char* name;
        QByteArray content; // empty: rendered as a TIFF page
        bool exists;
    };
    const Row rows[] = {
        {"empty.pdf", QByteArray(), true},
        {"damaged.pdf", QByteArray("II*\0 not a page", 15), true},
        {"missing.pdf", QByteArray(), false},
        // the engine writes documents only
        {"page.tif", QByteArray("tiff"), true},
    };
    for (const Row& row : rows) {
        const QString fileName = path(row.name);
        if (row.exists) {
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.content);
            file.close();
            if (row.content == "tiff") {
                ASSERT_TRUE(renderTiff(fileName, {"Tomatoes along the fence"}));
            }
        }
        const QByteArray before = contentOf(fileName);

        EXPECT_NE(recogniseIntoDocument(fileName), NYBASE_ERR_OK) << row.name;

        EXPECT_EQ(contentOf(fileName), before) << row.name;
        EXPECT_EQ(folderEntries(), row.exists ? QStringList{row.name} : QStringList()) << row.name;
        QFile::remove(fileName);
    }
}

} // namespace
