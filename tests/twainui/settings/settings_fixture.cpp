/*
 * Supplies the scanners, store and language guards that the settings dialog tests open a dialog
 * on. Both scanner kinds fill the SANEAPI table in ScannerUnderTest and open one device, and its
 * name-based option helpers then read and set values through that table. SimulatedScanner writes a
 * scenario file and points an environment variable at it before initialising the simulator. It
 * reports only the call-log lines written after its last clearLog. DebianTestScanner loads the
 * system test backend with dlopen and writes test.conf before setting SANE_CONFIG_DIR and calling
 * init, so each step needs the one before it.
 */
#include "settings_fixture.h"

#include "entry_points.h"
#include "gb/scanner_cfg.h"
#include "langkit.h"
#include "manager/translation_choice.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace nytwainui;

namespace {

// Set to the scenario file's path before the simulator is initialised, and removed again by the
// destructor.
constexpr char kScenarioVariable[] = "TAVSANESIM_SCENARIO";

// Debian's front ends find the backend library beside the others.
const char* const kTestBackendPaths[] = {
    "/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1",
    "/usr/lib64/sane/libsane-test.so.1",
    "/usr/lib/sane/libsane-test.so.1",
};

// test.conf with the backend's own defaults and its test options on.
constexpr char kTestConfig[] = "number_of_devices 1\n"
                               "mode Gray\n"
                               "depth 8\n"
                               "resolution_min 1.0\n"
                               "resolution_max 1200.0\n"
                               "resolution_quant 1.0\n"
                               "resolution 50.0\n"
                               "test-picture \"Solid black\"\n"
                               "read-status-code \"Default\"\n"
                               "enable-test-options true\n"
                               "geometry_min 0.0\n"
                               "geometry_max 200.0\n"
                               "geometry_quant 1.0\n"
                               "tl_x 0.0\n"
                               "tl_y 0.0\n"
                               "br_x 80.0\n"
                               "br_y 100.0\n";

} // namespace

// ---- ScannerUnderTest ----

int ScannerUnderTest::option(const char* name) const
{
    // By the SANE convention, option 0 holds the option count including itself, so the search
    // starts at 1 and returns the first descriptor whose name matches.
    SANE_Int count = 0;
    m_api.control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* desc = m_api.get_option_descriptor(m_handle, n);
        if (desc != nullptr && desc->name != nullptr && std::strcmp(desc->name, name) == 0)
            return n;
    }
    return -1;
}

SANE_Word ScannerUnderTest::word(const char* name) const
{
    const int n = option(name);
    const SANE_Option_Descriptor* desc = m_api.get_option_descriptor(m_handle, n);
    // The buffer has at least 4 bytes, so copying a whole SANE_Word out of it stays inside the
    // buffer even when the option reports a smaller size.
    std::vector<char> buffer(std::max<size_t>(static_cast<size_t>(desc->size), 4), '\0');
    m_api.control_option(m_handle, n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr);
    SANE_Word value = 0;
    std::memcpy(&value, buffer.data(), sizeof value);
    return value;
}

QString ScannerUnderTest::text(const char* name) const
{
    const int n = option(name);
    const SANE_Option_Descriptor* desc = m_api.get_option_descriptor(m_handle, n);
    // The buffer is twice the option size plus 4 and zero-filled, so the backend's text is always
    // terminated even if it fills the declared size.
    std::vector<char> buffer(static_cast<size_t>(desc->size) * 2 + 4, '\0');
    m_api.control_option(m_handle, n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr);
    return QString::fromUtf8(buffer.data());
}

bool ScannerUnderTest::isActive(const char* name) const
{
    const SANE_Option_Descriptor* desc = m_api.get_option_descriptor(m_handle, option(name));
    // An option counts as active only when a descriptor exists and its SANE_CAP_INACTIVE bit is
    // clear.
    return desc != nullptr && (desc->cap & SANE_CAP_INACTIVE) == 0;
}

SANE_Status ScannerUnderTest::setWord(const char* name, SANE_Word value)
{
    // The backend's info flags land in info and are not passed back; only the status is returned.
    SANE_Int info = 0;
    return m_api.control_option(m_handle, option(name), SANE_ACTION_SET_VALUE, &value, &info);
}

SANE_Status ScannerUnderTest::setText(const char* name, const QString& value)
{
    const int n = option(name);
    const SANE_Option_Descriptor* desc = m_api.get_option_descriptor(m_handle, n);
    // With a size of 8 the buffer is 20 bytes. At most 19 bytes of UTF-8 are copied, so the last
    // byte always stays a terminator.
    std::vector<char> buffer(static_cast<size_t>(desc->size) * 2 + 4, '\0');
    const QByteArray utf8 = value.toUtf8();
    std::memcpy(buffer.data(), utf8.constData(),
                std::min(static_cast<size_t>(utf8.size()), buffer.size() - 1));
    SANE_Int info = 0;
    return m_api.control_option(m_handle, n, SANE_ACTION_SET_VALUE, buffer.data(), &info);
}

// ---- SimulatedScanner ----

SimulatedScanner::SimulatedScanner(const QString& scenarioBody)
{
    // The log path comes first in the scenario object. The body "\"a\": 1" gives {"call_log":
    // "<dir>/calls.log", "a": 1}.
    m_logPath = m_dir.filePath("calls.log");
    QString json = QString("{\"call_log\": \"%1\"").arg(m_logPath);
    if (!scenarioBody.isEmpty())
        json += ", " + scenarioBody;
    json += "}";
    const QString scenarioPath = m_dir.filePath("scenario.json");
    QFile scenario(scenarioPath);
    // If the scenario file cannot be written, the table stays empty and m_handle null, so isOpen()
    // reports false.
    if (!scenario.open(QIODevice::WriteOnly) || scenario.write(json.toUtf8()) < 0)
        return;
    scenario.close();
    // The variable must be set before sane_tavsanesim_init, so the scenario exists by the time the
    // simulator starts.
    setenv(kScenarioVariable, scenarioPath.toLocal8Bit().constData(), 1);

    // The simulator's functions are linked in directly and bound into the same table a loaded
    // backend would fill.
    m_api.get_devices = sane_tavsanesim_get_devices;
    m_api.open = sane_tavsanesim_open;
    m_api.close = sane_tavsanesim_close;
    m_api.get_option_descriptor = sane_tavsanesim_get_option_descriptor;
    m_api.control_option = sane_tavsanesim_control_option;
    m_api.init = sane_tavsanesim_init;
    m_api.exit = sane_tavsanesim_exit;
    if (sane_tavsanesim_init(nullptr, nullptr) != SANE_STATUS_GOOD)
        return;
    // A failed open leaves m_handle null rather than whatever the call wrote into it.
    if (sane_tavsanesim_open("", &m_handle) != SANE_STATUS_GOOD)
        m_handle = nullptr;
    // Log lines from init and open fall before the new start offset, so calls() and sets() show
    // only what the test causes.
    clearLog();
}

SimulatedScanner::~SimulatedScanner()
{
    if (m_handle != nullptr)
        sane_tavsanesim_close(m_handle);
    // The simulator is shut down and the scenario variable removed, so the next SimulatedScanner
    // starts from its own scenario.
    sane_tavsanesim_exit();
    unsetenv(kScenarioVariable);
}

QStringList SimulatedScanner::calls() const
{
    QFile log(m_logPath);
    // Reading starts at the byte offset noted by clearLog. A missing log or a failed seek gives an
    // empty list.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logStart))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList SimulatedScanner::sets() const
{
    // Action 1 is SANE_ACTION_SET_VALUE, so only value sets and button presses are matched. Gets
    // and auto-sets are skipped.
    static const QRegularExpression setLine("^control_option option=(\\d+) action=1 ");
    QStringList named;
    for (const QString& line : calls()) {
        const QRegularExpressionMatch match = setLine.match(line);
        if (!match.hasMatch())
            continue;
        const int n = match.captured(1).toInt();
        // Numbers of 0x8000 and above are not looked up. Like options without a descriptor, they
        // appear as "SET <number>".
        const SANE_Option_Descriptor* desc =
            n < 0x8000 ? m_api.get_option_descriptor(m_handle, n) : nullptr;
        if (desc == nullptr)
            named << QString("SET %1").arg(n);
        else if (desc->type == SANE_TYPE_BUTTON)
            named << QString("PRESS %1").arg(desc->name);
        else
            named << QString("SET %1").arg(desc->name);
    }
    return named;
}

void SimulatedScanner::clearLog()
{
    QFile log(m_logPath);
    // The current log size becomes the start offset. A log that does not exist yet gives 0.
    m_logStart = log.exists() ? log.size() : 0;
}

// ---- DebianTestScanner ----

DebianTestScanner::DebianTestScanner()
{
    // The paths are tried in order and the first library that loads is kept. RTLD_LOCAL keeps its
    // symbols out of the global lookup.
    for (const char* path : kTestBackendPaths) {
        m_library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (m_library != nullptr)
            break;
    }
    if (m_library == nullptr) {
        m_error = "libsane-test.so.1 is not installed";
        return;
    }
    // test.conf goes into the temporary folder, and SANE_CONFIG_DIR points there before init, so
    // the backend reads these settings.
    QFile config(m_configDir.filePath("test.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(kTestConfig) < 0) {
        m_error = "cannot write test.conf";
        return;
    }
    config.close();
    setenv("SANE_CONFIG_DIR", m_configDir.path().toLocal8Bit().constData(), 1);

    auto resolve = [this](const char* name) { return dlsym(m_library, name); };
    m_api.get_devices =
        reinterpret_cast<decltype(m_api.get_devices)>(resolve("sane_test_get_devices"));
    m_api.open = reinterpret_cast<decltype(m_api.open)>(resolve("sane_test_open"));
    m_api.close = reinterpret_cast<decltype(m_api.close)>(resolve("sane_test_close"));
    m_api.get_option_descriptor = reinterpret_cast<decltype(m_api.get_option_descriptor)>(
        resolve("sane_test_get_option_descriptor"));
    m_api.control_option =
        reinterpret_cast<decltype(m_api.control_option)>(resolve("sane_test_control_option"));
    m_api.init = reinterpret_cast<decltype(m_api.init)>(resolve("sane_test_init"));
    m_api.exit = reinterpret_cast<decltype(m_api.exit)>(resolve("sane_test_exit"));
    // Close and exit are not required here. The destructor checks exit before calling it.
    if (m_api.init == nullptr || m_api.open == nullptr || m_api.control_option == nullptr ||
        m_api.get_option_descriptor == nullptr || m_api.get_devices == nullptr) {
        m_error = "the test backend lacks an entry point";
        return;
    }
    SANE_Int version = 0;
    if (m_api.init(&version, nullptr) != SANE_STATUS_GOOD) {
        m_error = "sane_test_init failed";
        return;
    }
    const SANE_Device** devices = nullptr;
    // Only the first device from a local-only listing is opened. Any failure leaves m_handle null
    // with an error text.
    if (m_api.get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || devices == nullptr ||
        devices[0] == nullptr || m_api.open(devices[0]->name, &m_handle) != SANE_STATUS_GOOD) {
        m_handle = nullptr;
        m_error = "the test backend opens no device";
    }
}

DebianTestScanner::~DebianTestScanner()
{
    // Teardown runs in reverse order: close the handle, exit the backend, unload the library, then
    // drop the variable.
    if (m_handle != nullptr)
        m_api.close(m_handle);
    if (m_api.exit != nullptr)
        m_api.exit();
    if (m_library != nullptr)
        dlclose(m_library);
    unsetenv("SANE_CONFIG_DIR");
}

// ---- StoreFile ----

StoreFile::StoreFile() : m_store(new gb::scanner_cfg)
{
    // m_dir is declared before m_store, so the path exists here. The load result is ignored, and
    // the fresh folder holds no file yet.
    m_store->load_file(path().toLocal8Bit().constData());
}

StoreFile::~StoreFile()
{
    // The store is released through release() rather than delete.
    m_store->release();
}

QString StoreFile::path() const
{
    return m_dir.filePath("TavScan 600.cfg");
}

gb::scanner_cfg* StoreFile::reload() const
{
    // The caller receives a new store and has to release it. It sees only what was saved to the
    // file, not the unsaved state of store().
    auto* store = new gb::scanner_cfg;
    store->load_file(path().toLocal8Bit().constData());
    return store;
}

LibraryLanguage::LibraryLanguage(unsigned codePage)
{
    lang_set_code_page(codePage);
    // m_loaded is true only if the translation both loads and installs. The code page is set
    // either way.
    m_loaded = m_translator.load(translationForCodePage(codePage).library) &&
               QCoreApplication::installTranslator(&m_translator);
}

LibraryLanguage::~LibraryLanguage()
{
    QCoreApplication::removeTranslator(&m_translator);
    // The code page goes back to US ASCII even when the translation never loaded.
    lang_set_code_page(LANG_CODE_PAGE_US_ASCII);
}

namespace {

const char* localeOfCodePage(unsigned codePage)
{
    // Any code page other than the two Chinese ones falls back to "en".
    switch (codePage) {
    case LANG_CODE_PAGE_SIMPLIFIED_CHINESE:
        return "zh_CN";
    case LANG_CODE_PAGE_TRADITIONAL_CHINESE:
        return "zh_TW";
    default:
        return "en";
    }
}

} // namespace

// m_library is declared first, so the library language is set before LANGUAGE changes. Both are
// undone in reverse order.
OperatorLanguage::OperatorLanguage(unsigned codePage)
    : m_library(codePage), m_environment{{"LANGUAGE", localeOfCodePage(codePage)}}
{}

QString outcome(const char* option, const char* status, const QString& value)
{
    // outcome("threshold", "UNSUPPORTED") gives "set_outcomes": {"threshold": "UNSUPPORTED"}.
    // Given the value "5", the entry becomes {"status": "INEXACT", "value": 5}, with the value
    // inserted as raw JSON.
    const QString entry = value.isEmpty()
                              ? QString("\"%1\"").arg(status)
                              : QString("{\"status\": \"%1\", \"value\": %2}").arg(status, value);
    return QString("\"set_outcomes\": {\"%1\": %2}").arg(option, entry);
}

QString shownText(const char* deviceText)
{
    return QString::fromUtf8(from_default_language(deviceText, nullptr));
}

ny_settingdialog* openDialog(ScannerUnderTest& scanner, gb::scanner_cfg* store,
                             ui_result_func result, bool withScan)
{
    // Every dialog gets the same device name "TavScan-S600 1" and a null last argument. It is
    // shown before it is returned.
    auto* dialog = new ny_settingdialog(scanner.handle(), scanner.api(), withScan, "TavScan-S600 1",
                                        store, std::move(result), nullptr);
    dialog->show();
    return dialog;
}
