// The one routine that SETs an option row's edit: the backend's status and
// info bits become taken, inexact, reload or refused (with the device's value
// read back), checked against the simulated scanner.
#include "settings_fixture.h"

#include "settings/option_edit.h"

#include <QtTest>

using namespace nytwainui;

namespace {

// Wraps UTF-8 text in double quotes. The INEXACT text scenario passes the string value the backend
// takes in this quoted form.
QString quoted(const char* text)
{
    return QString("\"%1\"").arg(QString::fromUtf8(text));
}

// Runs the routine on the named option of the scanner, with its call log
// cleared first.
EditOutcome edit(SimulatedScanner& scanner, const QString& option, const OptionValue& value)
{
    const QByteArray name = option.toUtf8();
    // The option's index is looked up by name in the simulated scanner.
    const int n = scanner.option(name.constData());
    OptionDevice target(scanner.handle(), scanner.api());
    OptionInfo info;
    // If the option cannot be described, the default EditOutcome is returned and the comparisons
    // in the test fail.
    if (!target.describe(n, info)) {
        return {};
    }
    // The log is cleared after describe(), so sets() holds only what applyOptionEdit does. Each
    // row expects exactly one SET.
    scanner.clearLog();
    return applyOptionEdit(target, n, info, value);
}

} // namespace

// Lets EditAnswer serve as a data column.
Q_DECLARE_METATYPE(EditAnswer)

class OptionEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Words: asked, then what the routine answers and what the device holds.
    void words_data()
    {
        // An empty scenario leaves the simulated scanner to its own behaviour, and a scenario
        // built with outcome() scripts the backend's answer for one option.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("option");
        QTest::addColumn<SANE_Word>("asked");
        QTest::addColumn<EditAnswer>("answer");
        QTest::addColumn<SANE_Word>("value");
        QTest::addColumn<SANE_Word>("device");
        QTest::newRow("taken") << QString() << "margin" << 12 << EditAnswer::Taken << 12 << 12;
        QTest::newRow("refused: the device's value read back")
            << outcome("margin", "UNSUPPORTED") << "margin" << 12 << EditAnswer::Refused << 5 << 5;
        QTest::newRow("inexact: the value the backend took")
            << outcome("margin", "INEXACT", "7") << "margin" << 12 << EditAnswer::Inexact << 7 << 7;
        QTest::newRow("inexact: clipped to the range")
            << QString() << "margin" << 99 << EditAnswer::Inexact << 30 << 30;
        QTest::newRow("reload asked by the backend")
            << outcome("is-split", "RELOAD") << "is-split" << SANE_TRUE << EditAnswer::Reload
            << SANE_TRUE << SANE_TRUE;
        QTest::newRow("reload of an option that reloads")
            << QString() << "is-multiout" << SANE_TRUE << EditAnswer::Reload << SANE_TRUE
            << SANE_TRUE;
        QTest::newRow("inexact: the nearest word of the list")
            << QString() << "resolution" << 250 << EditAnswer::Inexact << 240 << 240;
        QTest::newRow("reload wins over inexact")
            << outcome("margin", "RELOAD") << "margin" << 99 << EditAnswer::Reload << 30 << 30;
        // INVAL is reported as Taken with the asked value, even though the device still holds
        // SANE_FALSE.
        QTest::newRow("invalid goes on as taken")
            << outcome("is-split", "INVAL") << "is-split" << SANE_TRUE << EditAnswer::Taken
            << SANE_TRUE << SANE_FALSE;
    }

    void words()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, option);
        QFETCH(SANE_Word, asked);
        QFETCH(EditAnswer, answer);
        QFETCH(SANE_Word, value);
        QFETCH(SANE_Word, device);
        SimulatedScanner scanner(scenario);
        const EditOutcome result = edit(scanner, option, {asked, QString()});
        // The routine SETs exactly once and does not retry.
        QCOMPARE(scanner.sets(), QStringList({"SET " + option}));
        QCOMPARE(result.answer, answer);
        QCOMPARE(result.value.word, value);
        // device is what the scanner holds after the edit, independent of what the routine
        // reports.
        QCOMPARE(scanner.word(option.toUtf8().constData()), device);
    }

    // Texts go and come back in the operator's language.
    void texts_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<EditAnswer>("answer");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("device");
        const QString upload = QString::fromUtf8("上传图像并停止扫描");
        const QString verify = QString::fromUtf8("上传图像并校验");
        QTest::newRow("taken") << QString() << "double-feed" << upload << EditAnswer::Taken
                               << upload << upload;
        QTest::newRow("refused: the device's text read back")
            << outcome("double-feed", "UNSUPPORTED") << "double-feed" << upload
            << EditAnswer::Refused << verify << verify;
        QTest::newRow("inexact: the text the backend took")
            << outcome("double-feed", "INEXACT", quoted("不上传图像并停止扫描")) << "double-feed"
            << upload << EditAnswer::Inexact << QString::fromUtf8("不上传图像并停止扫描")
            << QString::fromUtf8("不上传图像并停止扫描");
        QTest::newRow("reload") << QString() << "paper"
                                << "A5" << EditAnswer::Reload << "A5"
                                << "A5";
    }

    void texts()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, option);
        QFETCH(QString, asked);
        QFETCH(EditAnswer, answer);
        QFETCH(QString, value);
        QFETCH(QString, device);
        SimulatedScanner scanner(scenario);
        // The asked text goes through shownText before the edit, and the result is compared in the
        // same form.
        const EditOutcome result =
            edit(scanner, option, {0, shownText(asked.toUtf8().constData())});
        QCOMPARE(scanner.sets(), QStringList({"SET " + option}));
        QCOMPARE(result.answer, answer);
        QCOMPARE(result.value.text, shownText(value.toUtf8().constData()));
        // The scanner's stored text is compared with device to confirm what the backend actually
        // kept.
        QCOMPARE(scanner.text(option.toUtf8().constData()), device);
    }
};

QTEST_MAIN(OptionEditTest)
#include "tst_option_edit.moc"
