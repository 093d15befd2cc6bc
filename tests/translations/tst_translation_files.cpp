// Every .ts file against the sources it translates: lupdate runs on the
// sources into a temporary copy of the file, and every text the sources use
// must have a finished translation in the file as it is.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The state of one .ts entry: its translation's type attribute and its translated text.
struct Message
{
    QString type; // empty for a finished translation
    QString translation;
};

// Messages by context and source text (and disambiguation, when there is one).
using Messages = QMap<QPair<QString, QString>, Message>;

// Used only to word problem reports.
QString describe(const QPair<QString, QString>& key)
{
    return QStringLiteral("context '%1', text '%2'").arg(key.first, key.second);
}

// Streams the XML and keys each message on the most recent <name> text plus its source. A later
// entry with an equal key replaces an earlier one. On an open or parse failure it returns false
// with the error, and the map may already be partly filled.
bool readMessages(const QString& path, Messages& messages, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString comment;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                // Reset at each message start, so a message with no comment or translation does
                // not inherit the previous one's.
                source.clear();
                comment.clear();
                message = Message();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("comment")) {
                comment = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // IncludeChildElements joins the text of plural-form children instead of failing
                // on them.
                message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Source "Open" with comment "menu" is keyed as "Open (menu)", so the same source
            // under two comments stays as two entries.
            const QString text = comment.isEmpty() ? source : source + " (" + comment + ")";
            messages.insert({context, text}, message);
        }
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

bool isObsolete(const Message& message)
{
    // Texts that are no longer in the sources carry either of these two types.
    return message.type == QLatin1String("obsolete") || message.type == QLatin1String("vanished");
}

// The rows: one file per .ts file, its path on the first line and the
// sources it translates on the lines after.
QStringList readRow(const QString& path)
{
    // An unreadable file gives an empty list, which fails the row-size check in
    // everyEextTranslated_data.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    // Each line is trimmed and blank lines are dropped.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    return lines;
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyTextTranslated_data();
    void everyTextTranslated();
};

void TestTranslationFiles::everyTextTranslated_data()
{
    QTest::addColumn<QString>("tsFile");
    QTest::addColumn<QStringList>("sources");

    const QDir rows(QStringLiteral(NY_TRANSLATION_ROWS_DIR));
    const QStringList names = rows.entryList({"*.txt"}, QDir::Files, QDir::Name);
    // Requiring at least six row files stops a wrong directory from producing no rows, which would
    // let the test pass with nothing checked.
    QVERIFY2(names.size() >= 6, qPrintable(rows.path()));
    for (const QString& name : names) {
        QStringList row = readRow(rows.filePath(name));
        // A row needs the .ts path plus at least one source.
        QVERIFY2(row.size() >= 2, qPrintable(name));
        const QString tsFile = row.takeFirst();
        QTest::newRow(qPrintable(QFileInfo(tsFile).fileName())) << tsFile << row;
    }
}

void TestTranslationFiles::everyTextTranslated()
{
    QFETCH(QString, tsFile);
    QFETCH(QStringList, sources);
    const QString fileName = QFileInfo(tsFile).fileName();

    // The file as it is, read before lupdate touches anything.
    Messages kept;
    QString error;
    QVERIFY2(readMessages(tsFile, kept, error), qPrintable(fileName + ": " + error));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(fileName);
    // lupdate writes into a copy in a temporary directory, so the file being checked is never
    // changed.
    QVERIFY(QFile::copy(tsFile, copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // "-locations none" keeps source line positions out of the comparison.
    lupdate.start(QStringLiteral(NY_LUPDATE), QStringList{"-silent", "-locations", "none"}
                                                  << sources << QStringList{"-ts", copy});
    // Waits at most two minutes.
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());
    Messages updated;
    QVERIFY2(readMessages(copy, updated, error), qPrintable(fileName + ": " + error));

    QStringList problems;
    // Walks what lupdate says the sources need and looks each entry up in the file as it is.
    for (auto it = updated.cbegin(); it != updated.cend(); ++it) {
        const auto inFile = kept.constFind(it.key());
        // A text lupdate now marks as gone is a problem only when the file still holds it as a
        // live entry.
        if (isObsolete(it.value())) {
            if (inFile != kept.cend() && !isObsolete(inFile.value()))
                problems << "no longer in the sources: " + describe(it.key());
            continue;
        }
        // In turn: the file lacks the text, the file marks a used text as gone, or the entry has
        // any type attribute or an empty translation.
        if (inFile == kept.cend())
            problems << "missing: " + describe(it.key());
        else if (isObsolete(inFile.value()))
            problems << "marked obsolete but used: " + describe(it.key());
        else if (!inFile.value().type.isEmpty() || inFile.value().translation.isEmpty())
            problems << "unfinished: " + describe(it.key());
    }
    // Run lupdate on the sources and finish the entries in every language.
    QVERIFY2(problems.isEmpty(), qPrintable(fileName + ":\n  " + problems.join("\n  ")));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
