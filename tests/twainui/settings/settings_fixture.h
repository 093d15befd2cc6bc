// Backends for the settings dialog's tests: the simulated scanner with a
// scenario and a call log, and Debian's own "test" backend with its test
// options on. Each binds its entry points into a SANEAPI table as the SANE
// access library does, and opens the first device.
#ifndef SETTINGS_FIXTURE_H
#define SETTINGS_FIXTURE_H

#include "settings/ny_settingdialog.h"

#include "owned_widget.h"
#include "scoped_environment.h"

#include "sane_ui_types.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>
#include <string>
#include <utility>

namespace gb {
class scanner_cfg;
}

class ScannerUnderTest
{
public:
    virtual ~ScannerUnderTest() = default;

    bool isOpen() const { return m_handle != nullptr; }
    void* handle() const { return m_handle; }
    SANEAPI* api() { return &m_api; }

    int option(const char* name) const; // -1 when there is none
    SANE_Word word(const char* name) const;
    QString text(const char* name) const;
    bool isActive(const char* name) const;
    SANE_Status setWord(const char* name, SANE_Word value);
    SANE_Status setText(const char* name, const QString& value);

protected:
    SANEAPI m_api{};
    void* m_handle = nullptr;
};

class SimulatedScanner : public ScannerUnderTest
{
public:
    // scenarioBody: members of the scenario's JSON object without braces,
    // such as "\"set_outcomes\": {\"threshold\": \"UNSUPPORTED\"}".
    explicit SimulatedScanner(const QString& scenarioBody = QString());
    ~SimulatedScanner() override;

    // Lines of the call log written since the last clearLog.
    QStringList calls() const;
    // "SET <option name>" for each SET of a value option since clearLog,
    // "PRESS <name>" for a button, "SET <number>" for private options.
    QStringList sets() const;
    void clearLog();

private:
    QTemporaryDir m_dir;
    QString m_logPath;
    qint64 m_logStart = 0;
};

class DebianTestScanner : public ScannerUnderTest
{
public:
    DebianTestScanner();
    ~DebianTestScanner() override;

    QString error() const { return m_error; }

private:
    QTemporaryDir m_configDir;
    void* m_library = nullptr;
    QString m_error;
};

// A scheme store bound to a file of a temporary folder.
class StoreFile
{
public:
    StoreFile();
    ~StoreFile();

    gb::scanner_cfg* store() const { return m_store; }
    QString path() const;
    // A new store loaded from the file, as the next device open reads it.
    gb::scanner_cfg* reload() const;

private:
    QTemporaryDir m_dir;
    gb::scanner_cfg* m_store = nullptr;
};

// A settings dialog on the scanner, as Manager makes it; it deletes itself
// when closed.
ny_settingdialog* openDialog(ScannerUnderTest& scanner, gb::scanner_cfg* store,
                             ui_result_func result = nullptr, bool withScan = false);

// The settings dialog on the simulated scanner with a scheme store of its
// own, for one test; the dialog is deleted with it unless it closed itself
// first. What the dialog should find when it opens (device values, stored
// schemes) is set by a preparation that runs before it opens. A test takes
// the parts by name:
// DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile& store) {...});
// auto& [scanner, store, dialog, owner] = opened;
struct DialogOnScanner
{
    using Preparation = std::function<void(SimulatedScanner& scanner, StoreFile& store)>;

    explicit DialogOnScanner(const QString& scenarioBody = QString(), bool withScan = false,
                             ui_result_func result = nullptr)
        : DialogOnScanner(Preparation(), scenarioBody, withScan, std::move(result))
    {}
    explicit DialogOnScanner(const Preparation& prepare, const QString& scenarioBody = QString(),
                             bool withScan = false, ui_result_func result = nullptr)
        : scanner(scenarioBody), dialog(open(prepare, withScan, std::move(result))),
          owner(nytest::owned(dialog.data()))
    {}

    SimulatedScanner scanner;
    StoreFile store;
    QPointer<ny_settingdialog> dialog;
    nytest::Owned<ny_settingdialog> owner;

private:
    ny_settingdialog* open(const Preparation& prepare, bool withScan, ui_result_func result)
    {
        if (prepare) {
            prepare(scanner, store);
        }
        return openDialog(scanner, store.store(), std::move(result), withScan);
    }
};

// The library's translations and the language pack's code page of a
// language, for one test; English again afterwards.
class LibraryLanguage
{
public:
    explicit LibraryLanguage(unsigned codePage);
    ~LibraryLanguage();
    LibraryLanguage(const LibraryLanguage&) = delete;
    LibraryLanguage& operator=(const LibraryLanguage&) = delete;

    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// The operator's language as the program gives it: the library's language
// and LANGUAGE (en, zh_CN, zh_TW), which the simulated scanner reads when it
// is opened. LANGUAGE is put back afterwards.
class OperatorLanguage
{
public:
    explicit OperatorLanguage(unsigned codePage);

    bool loaded() const { return m_library.loaded(); }

private:
    LibraryLanguage m_library;
    nytest::ScopedEnvironment m_environment;
};

// A text of the device as the dialog shows it in the running language.
QString shownText(const char* deviceText);

// A scenario body in which the simulated scanner answers every SET of the
// option with status (GOOD, UNSUPPORTED, INVAL, INEXACT, RELOAD); value is the
// JSON of the value an INEXACT answer takes.
QString outcome(const char* option, const char* status, const QString& value = QString());

// The index-th control of the named option.
template <typename Control>
Control* controlOf(const ny_settingdialog* dialog, const ScannerUnderTest& scanner,
                   const char* name, size_t index = 0)
{
    const std::vector<QWidget*> controls = dialog->find_control(scanner.option(name));
    return index < controls.size() ? qobject_cast<Control*>(controls[index]) : nullptr;
}

#endif
