// Every text of the scan-into, insert-position and quality dialogs has a
// finished translation in each language of the program.
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Message
{
    std::string source;
    std::string translation;
    // Stays true unless a translation element carries a type attribute.
    bool finished = true;
};

// Messages by context of one .ts file.
std::multimap<std::string, Message> readMessages(const QString& fileName)
{
    std::multimap<std::string, Message> messages;
    QFile file(fileName);
    // An unreadable file gives no messages; each context check below then fails, so a missing file
    // cannot pass.
    if (!file.open(QIODevice::ReadOnly)) {
        return messages;
    }
    QXmlStreamReader xml(&file);
    std::string context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // A message is stored when its element closes, under the last context name read, with
            // whatever source and translation it gathered.
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                messages.emplace(context, message);
            }
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("message")) {
            // Each message starts from empty fields, so nothing carries over from the one before.
            message = Message();
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value("type").toString();
            // Any type value, such as unfinished, marks the message as not finished.
            message.finished = type.isEmpty();
            message.translation = xml.readElementText().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << fileName.toStdString() << ": "
                                 << xml.errorString().toStdString();
    return messages;
}

TEST(ScanIntoTranslations, FinishedInEveryLanguage)
{
    for (const char* language : {"zh_CN", "zh_TW", "zh_EN"}) {
        // SCANNER_TS_DIR is a string literal joined to the pattern at compile time.
        const QString fileName =
            QStringLiteral(SCANNER_TS_DIR "/Scanner_%1.ts").arg(QLatin1String(language));
        const auto messages = readMessages(fileName);
        for (const char* context :
             {"Dialog_AquireInto", "Dialog_InsertIndex", "Dialog_WriteSettings"}) {
            const auto range = messages.equal_range(context);
            // A context absent from the file fails here instead of passing with no messages.
            EXPECT_NE(range.first, range.second) << language << " has no " << context;
            for (auto it = range.first; it != range.second; ++it) {
                const Message& message = it->second;
                // The message needs both the finished mark and non-empty text, so a finished but
                // empty translation also fails.
                EXPECT_TRUE(message.finished && !message.translation.empty())
                    << language << " " << context << ": '" << message.source << "'";
            }
        }
    }
}

} // namespace
