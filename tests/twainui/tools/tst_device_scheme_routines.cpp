// Scheme routines over the simulated scanner: the scheme applied after a
// reset, the restore button, the driver version, and MD5 of a text.
#include "tools/device_scheme_routines.h"
#include "tools/tone_curve_block.h"

#include "gb/sane_config_schm.h"
#include "settings_fixture.h"

#include <QtTest>

#include <memory>
#include <string>

using namespace nytwainui;

namespace {

struct SchemeReleaser
{
    // Deleter for unique_ptr that calls release() on the scheme in place of delete.
    void operator()(gb::sane_config_schm* scheme) const { scheme->release(); }
};
using Scheme = std::unique_ptr<gb::sane_config_schm, SchemeReleaser>;

std::string wordBytes(SANE_Word word)
{
    // Copies the word's bytes in host order, sizeof(SANE_Word) of them.
    return std::string(reinterpret_cast<const char*>(&word), sizeof(word));
}

// Counts control_option log lines whose action field is the given text. The spaces on both sides
// stop "2" from matching a longer value such as "20".
int countCalls(const QStringList& calls, const QString& action)
{
    int count = 0;
    for (const QString& line : calls)
        if (line.startsWith("control_option") && line.contains(" action=" + action + " "))
            ++count;
    return count;
}

} // namespace

// Each slot builds its own simulated scanner, so logs and option values never carry over between
// slots.
class DeviceSchemeRoutinesTest : public QObject
{
    Q_OBJECT

private slots:
    void aSchemeWithoutDefaultsRecordsThemThenSetsItsValues()
    {
        SimulatedScanner scanner;
        OptionDevice device(scanner.handle(), scanner.api());
        // The scheme holds values but no defaults. After the call it has an id for "mode", which
        // it never stored, so the defaults came from the device. The stored resolution, paper and
        // gamma block, marked with 9 at byte 300, all reach the device.
        Scheme scheme(new gb::sane_config_schm());
        ToneCurveBlock curve = tone_curve_block::identity();
        curve[300] = 9;
        scheme->begin_setting(false);
        scheme->set_value("resolution", wordBytes(300).data(), 4, false);
        scheme->set_value("paper", "A5", 2, false);
        scheme->set_value("is-custom-gamma_data", reinterpret_cast<const char*>(curve.data()),
                          curve.size(), false);
        scheme->end_setting(false);
        // Clearing the log leaves calls() and sets() showing only what the apply itself did.
        scanner.clearLog();

        applySchemeAfterReset(device, scheme.get());

        QVERIFY(scheme->id_from_name("mode") != -1);
        QCOMPARE(scheme->default_value("resolution"), std::string("C8000000"));
        QCOMPARE(scanner.word("resolution"), 300);
        QCOMPARE(scanner.text("paper"), QString("A5"));
        // More than ten calls with action 2 are the same count the reset gives without a scheme.
        QVERIFY(countCalls(scanner.calls(), "2") > 10);
        std::array<unsigned char, GAMMA_TABLE_SIZE> block{};
        // The whole GAMMA_TABLE_SIZE block is read back from the device to check the marked byte.
        scanner.api()->control_option(scanner.handle(), OPT_ID_GAMMA_TABLE, SANE_ACTION_GET_VALUE,
                                      block.data(), nullptr);
        QCOMPARE(int(block[300]), 9);
    }

    void shortStoredWordsAndOtherCurveLengthsAreHarmless()
    {
        SimulatedScanner scanner;
        OptionDevice device(scanner.handle(), scanner.api());
        Scheme scheme(new gb::sane_config_schm());
        // The first apply records the defaults, so the second finds ids for the keys stored next.
        applySchemeAfterReset(device, scheme.get()); // records the defaults
        scheme->begin_setting(false);
        scheme->set_value("is-custom-area", "\x01", 1, false);
        scheme->set_value("is-custom-gamma_data", "short", 5, false);
        scheme->end_setting(false);
        scanner.clearLog();

        applySchemeAfterReset(device, scheme.get());
        // A one-byte stored word still sets is-custom-area to 1. A five-byte curve, not
        // GAMMA_TABLE_SIZE long, is never sent.
        QCOMPARE(scanner.word("is-custom-area"), 1);
        QVERIFY(!scanner.sets().contains(QString("SET %1").arg(OPT_ID_GAMMA_TABLE)));
    }

    void withoutASchemeOnlyTheResetRuns()
    {
        SimulatedScanner scanner;
        OptionDevice device(scanner.handle(), scanner.api());
        scanner.clearLog();
        // A null scheme sets nothing, but the reset calls still happen.
        applySchemeAfterReset(device, nullptr);
        QVERIFY(scanner.sets().isEmpty());
        QVERIFY(countCalls(scanner.calls(), "2") > 10);
    }

    void restorePressesTheRestoreButton()
    {
        SimulatedScanner scanner;
        OptionDevice device(scanner.handle(), scanner.api());
        scanner.clearLog();
        // Restore produces exactly one log entry, a press of the restore button, and sets nothing
        // else.
        pressRestore(device);
        QCOMPARE(scanner.sets(), QStringList{"PRESS restore"});
    }

    void driverVersionIsReadAndBounded()
    {
        SimulatedScanner scanner;
        OptionDevice device(scanner.handle(), scanner.api());
        QVERIFY(!driverVersion(device).isEmpty());

        // This scanner is built to fail the listed get, and driverVersion then gives an empty
        // string.
        SimulatedScanner refusing(R"("get_failures": ["0x884A"])");
        OptionDevice silent(refusing.handle(), refusing.api());
        QCOMPARE(driverVersion(silent), QString());
    }

    void md5OfUtf8()
    {
        // The digest is of the text's UTF-8 bytes, in lower-case hex. The last case checks against
        // Qt's MD5 of the literal's own bytes.
        QCOMPARE(md5(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(md5("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(
            md5(QString::fromUtf8("方案")),
            QString::fromLatin1(
                QCryptographicHash::hash(QByteArray("方案"), QCryptographicHash::Md5).toHex()));
    }
};

QTEST_MAIN(DeviceSchemeRoutinesTest)
#include "tst_device_scheme_routines.moc"
