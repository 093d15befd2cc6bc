// The window registers its crash hook at start, although the base library
// answers that crash hooks are not available here. The test's own
// registration and dump functions take the place of the base library's and
// record what they are given.
#include "main_window_fixture.h"

#include "modal_answerer.h"

#include <QTest>

#include <string>

namespace {

NyCrashFunc g_hook = nullptr;
NyPointer g_hookParam = nullptr;
std::string g_dumpPath;
NyResult g_dumpResult = NYBASE_ERR_NOTIMPL;

} // namespace

extern "C" NyResult NyBase_RegisterCrashFunc(NyCrashFunc func, NyPointer param)
{
    g_hook = func;
    g_hookParam = param;
    return NYBASE_ERR_NOTIMPL;
}

extern "C" NyResult NyBase_MakeCrashFile(const NyChar* fileName)
{
    g_dumpPath = fileName != nullptr ? fileName : "";
    return g_dumpResult;
}

class TestCrashHook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_translations.install()); }

    void registeredAtStartWithTheWindow()
    {
        ModalAnswerer answerer;
        MainWindow window(QStringLiteral("english"));
        QVERIFY(g_hook != nullptr);
        QCOMPARE(g_hookParam, static_cast<NyPointer>(&window));
    }

    // Called, the hook writes its dump into the log folder; with the
    // version service unbound the report goes nowhere.
    void hookWritesItsDumpIntoTheLogFolder_data()
    {
        QTest::addColumn<NyResult>("dumpResult");
        QTest::newRow("dump refused") << NyResult(NYBASE_ERR_NOTIMPL);
        QTest::newRow("dump written") << NyResult(NYBASE_ERR_OK);
    }

    void hookWritesItsDumpIntoTheLogFolder()
    {
        QFETCH(NyResult, dumpResult);
        ModalAnswerer answerer;
        MainWindow window(QStringLiteral("english"));
        char folder[256] = {};
        QCOMPARE(NyBase_GetLogFilePath(folder, sizeof(folder)), NYBASE_ERR_OK);
        g_dumpResult = dumpResult;
        g_dumpPath.clear();
        g_hook(reinterpret_cast<NyPointer>(0x1234), g_hookParam);
        QCOMPARE(g_dumpPath, std::string(folder) + "crash.dmp");
    }

private:
    Translations m_translations;
};

QTEST_MAIN(TestCrashHook)
#include "tst_crash_hook.moc"
