/*
 * Implements Manager's requests. Each show method stores its arguments in members and emits a
 * create signal. runOnOwnThread makes that store-and-emit block a caller from another thread until
 * the slot has run on Manager's thread. The modal dialogs (device, TWAIN source, SANE source,
 * message box, abnormal image) leave their answer in a member that the caller copies out after the
 * block. The settings and progress dialogs are only shown, and their outcome arrives later through
 * a GuardedResult. Closing requests and clear_functions are posted and return at once. Scan-thread
 * events enter through the relay methods and become queued signals that reach whichever dialog is
 * registered when they arrive.
 */
#include "manager.h"

#include "abnormal/dialog_abnormal_img_select.h"
#include "choice/dialog_device_select.h"
#include "choice/dialog_source_select.h"
#include "manager/translation_choice.h"
#include "progress/dialog_progress_ui.h"
#include "reporting/reporting_dialog.h"
#include "settings/ny_settingdialog.h"
#include "twain/dialog_twain_source_select.h"

#include "langkit.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaType>
#include <QThread>

#include <pthread.h>

#include <algorithm>
#include <cstring>

using namespace nytwainui;

static void initTranslationResources()
{
    // Registers the compiled translation resources, so that the ':translation/...' paths chosen by
    // translationForCodePage resolve before on_init loads them.
    Q_INIT_RESOURCE(twainui_translations);
}

namespace {

unsigned long threadId()
{
    // Used only for the %lu in the log lines.
    return static_cast<unsigned long>(pthread_self());
}

} // namespace

Manager::Manager()
{
    initTranslationResources();
    // Registering the type by name lets NyImage travel as a signal argument, as it does in
    // createAbnormalImgUi.
    qRegisterMetaType<NyImage>("NyImage");

    // These connections use the default type. Every create and delete signal is emitted on
    // Manager's own thread, inside runOnOwnThread or postToOwnThread, so each slot runs inside its
    // emit.
    connect(this, &Manager::init, this, &Manager::on_init);
    connect(this, &Manager::createDeviceSelect, this, &Manager::on_createDeviceSelect);
    connect(this, &Manager::createSettingUi, this, &Manager::on_createSettingUi);
    connect(this, &Manager::createProgressUi, this, &Manager::on_createProgressUi);
    connect(this, &Manager::createMessageBoxUi, this, &Manager::on_createMessageBoxUi);
    connect(this, &Manager::createTwainSrcUi, this, &Manager::on_createTwainSrcUi);
    connect(this, &Manager::createSaneSrcUi, this, &Manager::on_createSaneSrcUi);
    connect(this, &Manager::createAbnormalImgUi, this, &Manager::on_createAbnormalImgUi);
    connect(this, &Manager::deleteSettingUi, this, &Manager::on_deleteSettingUi);
    connect(this, &Manager::deleteProgressUi, this, &Manager::on_deleteProgressUi);
    connect(this, &Manager::deleteMessageBoxUi, this, &Manager::on_deleteMessageBoxUi);
    // Always queued: the scan thread only posts, the dialogs are touched here.
    connect(this, &Manager::progressNotified, this, &Manager::on_progressNotified,
            Qt::QueuedConnection);
    connect(this, &Manager::settingNotified, this, &Manager::on_settingNotified,
            Qt::QueuedConnection);

    // on_init runs during construction, so the translators are installed before the first dialog
    // is built.
    emit init(nullptr);
}

Manager::~Manager()
{
    // The translators are removed before the QTranslator members are destroyed, so the application
    // keeps no pointer to them.
    QCoreApplication::removeTranslator(&m_translator);
    if (m_qtTranslatorInstalled) {
        QCoreApplication::removeTranslator(&m_qtTranslator);
    }
}

bool Manager::onOwnThread() const
{
    return QThread::currentThread() == thread();
}

void Manager::runOnOwnThread(const std::function<void()>& work)
{
    // Running inline on Manager's own thread is required, because a BlockingQueuedConnection to
    // the calling thread itself would deadlock.
    if (onOwnThread()) {
        work();
    } else {
        // The caller blocks until the lambda has run, which keeps the lambda's by-reference
        // captures of the caller's locals valid.
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
    }
}

void Manager::postToOwnThread(std::function<void()> work)
{
    if (onOwnThread()) {
        work();
    } else {
        // The caller returns before the lambda runs, so the lambda must capture by value and not
        // by reference.
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    }
}

void Manager::on_init(void*)
{
    // The code page is read once for each Manager. For example, simplified Chinese gives both a
    // library and a Qt translation, while an unlisted page gives only the library's default file.
    m_codePage = lang_get_cur_code_page();
    const TranslationChoice choice = translationForCodePage(m_codePage);
    (void)m_translator.load(choice.library);
    QCoreApplication::installTranslator(&m_translator);
    if (!choice.qt.isEmpty()) {
        (void)m_qtTranslator.load(choice.qt);
        QCoreApplication::installTranslator(&m_qtTranslator);
        // Only when this flag is set does the destructor remove the Qt translator.
        m_qtTranslatorInstalled = true;
    }
}

// ---- device choice ----

int Manager::showDeviceSelect(const std::vector<_dev_que_ui>& devices)
{
    int chosen = -1;
    runOnOwnThread([&] {
        // The slot takes no arguments, so the request lambda and the slot share these members.
        m_devList = devices;
        m_devId = -1;
        emit createDeviceSelect(nullptr);
        chosen = m_devId;
    });
    return chosen;
}

void Manager::on_createDeviceSelect(void*)
{
    Dialog_device_select dialog(m_devList, nullptr);
    // exec runs a local event loop on Manager's thread until the dialog ends, so the blocked
    // caller receives the dialog's choice.
    dialog.exec();
    m_devId = dialog.getDevId();
}

// ---- settings dialog ----

int Manager::showSettingUi(void* handle, void* parent, const SANEAPI* api, const char* deviceName,
                           gb::scanner_cfg* store, bool withScan, ui_result_func result)
{
    // A null api is refused before any member changes. Otherwise *api is copied into m_saneApi,
    // and the dialog gets a pointer to Manager's copy rather than to the caller's.
    if (api == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    runOnOwnThread([&] {
        m_device = handle;
        m_settingParent = parent;
        m_saneApi = *api;
        m_devName = deviceName != nullptr ? deviceName : "";
        m_withScan = withScan;
        m_scannerCfg = store;
        // Every request wraps its callback in a new GuardedResult, and the relay below captures
        // this one.
        m_settingResult = std::make_shared<GuardedResult>(std::move(result));
        emit createSettingUi(nullptr);
        NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "[Manager::showSettingUi] emit createSettingUi(%lu)",
                         threadId());
    });
    // Returns once the dialog has been shown, not when it closes; the outcome arrives later
    // through result.
    return NYBASE_ERR_OK;
}

void Manager::on_createSettingUi(void*)
{
    // The dialog being replaced goes quietly: its report would reach the
    // caller that replaced it.
    if (m_settingUi != nullptr) {
        m_settingUi->silence();
        delete m_settingUi;
        m_settingUi = nullptr;
    }

    // The settings dialog reports on this thread only, so its relay may
    // clear the pointer.
    std::shared_ptr<GuardedResult> result = m_settingResult;
    // The shared_ptr is captured by value, so the relay's GuardedResult outlives a later reset of
    // m_settingResult.
    auto relay = [this, result](ui_result value) {
        // Only a start-scan report leaves m_settingUi registered, so the scan's working and
        // finished notifications can still reach the open dialog.
        if (value != UI_RESULT_START_SCAN) {
            m_settingUi = nullptr; // the dialog is going away
        }
        if (result) {
            result->report(value);
        }
    };
    m_settingUi = new ny_settingdialog(m_device, &m_saneApi, m_withScan, m_devName.c_str(),
                                       m_scannerCfg, relay, static_cast<QWidget*>(m_settingParent));
    m_settingUi->setModal(true);
    if (m_settingParent == nullptr) {
        m_settingUi->setWindowFlags(Qt::WindowFlags(0x40000));
    }
    // show() returns at once, so the request that emitted createSettingUi returns to its caller
    // while the dialog stays open.
    m_settingUi->show();
    NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "[Manager::on_createSettingUi] m_settingUi->show()");
}

ny_settingdialog* Manager::settingUi() const
{
    return m_settingUi;
}

// ---- progress dialog ----

int Manager::showProgressUi(void* parent, ui_result_func result)
{
    runOnOwnThread([&] {
        m_progressParent = parent;
        m_progressResult = std::make_shared<GuardedResult>(std::move(result));
        emit createProgressUi(nullptr);
        NyBase_WriteInfo(NYBASE_INFOTYPE_DESC,
                         "[Manager::showProgressUi] emit createProgressUi(%lu)", threadId());
    });
    NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "[Manager::showProgressUi] Exit Message Loop");
    return NYBASE_ERR_OK;
}

void Manager::on_createProgressUi(void*)
{
    // The progress dialog is parented to the open settings dialog when there is one, and otherwise
    // to the caller's parent.
    QWidget* parent = m_settingUi != nullptr ? static_cast<QWidget*>(m_settingUi)
                                             : static_cast<QWidget*>(m_progressParent);
    // Deleting a null QPointer does nothing, so the first dialog needs no check.
    delete m_progressUi;
    m_progressUi = nullptr;

    // The relay runs on the dialog's reporting threads and touches nothing of
    // Manager; it holds this dialog's own callable, so a report of a replaced
    // dialog never reaches the caller that replaced it.
    std::shared_ptr<GuardedResult> result = m_progressResult;
    auto relay = [result](ui_result value) {
        if (result) {
            result->report(value, value == UI_RESULT_CLOSE_NORMAL);
        }
    };
    // The counter is bumped before the new dialog exists. For example, a close asked for at
    // generation 3 arrives after a new dialog has made it 4, so the check sees 3 != 4 and leaves
    // the new dialog open.
    ++m_progressGeneration;
    m_progressUi = new Dialog_progress_ui(relay, parent);
    m_progressUi->setModal(true);
    m_progressUi->show();
    NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "[Manager::on_createProgressUi] m_progressUi->show()");
}

void Manager::relaySettingNotify(int event, const void* data, int code)
{
    // Only working and finished events reach the settings dialog; any other event, such as an
    // image being received, is dropped here.
    if (event != NOTIFY_SCAN_WORKING && event != NOTIFY_SCAN_FINISHED) {
        return;
    }
    // The text is taken only when code is nonzero and data is present. It is copied into a QString
    // here on the scan thread, so the caller's buffer need not outlive this call.
    const QString text = code != 0 && data != nullptr
                             ? QString::fromUtf8(static_cast<const char*>(data))
                             : QString();
    emit settingNotified(text, event == NOTIFY_SCAN_WORKING);
}

void Manager::on_settingNotified(const QString& text, bool scanning)
{
    // The QPointer is null if the dialog has been destroyed while the signal was queued.
    if (m_settingUi != nullptr) {
        m_settingUi->on_scan_status(text, scanning);
    }
}

Dialog_progress_ui* Manager::progressUi() const
{
    return m_progressUi;
}

void Manager::relayProgressNotify(int event, const void* data, int code)
{
    // Unlike relaySettingNotify, data is copied whatever code is; handleNotify decides from code
    // whether the text is shown.
    const QString text =
        data != nullptr ? QString::fromUtf8(static_cast<const char*>(data)) : QString();
    emit progressNotified(event, text, code);
}

void Manager::on_progressNotified(int event, const QString& data, int code)
{
    if (m_progressUi != nullptr) {
        m_progressUi->handleNotify(event, data, code);
    }
}

// ---- closing ----

void Manager::closeSettingUi()
{
    postToOwnThread([this] { emit deleteSettingUi(nullptr); });
}

void Manager::closeProgressUi()
{
    // The generation is read on the caller's thread at the moment of the request, which is why the
    // counter is atomic.
    const unsigned generation = m_progressGeneration;
    postToOwnThread([this, generation] {
        if (generation == m_progressGeneration) {
            emit deleteProgressUi(nullptr);
        }
    });
}

void Manager::closeMessageBoxUi()
{
    postToOwnThread([this] { emit deleteMessageBoxUi(nullptr); });
}

void Manager::on_deleteSettingUi(void*)
{
    if (m_settingUi == nullptr) {
        return;
    }
    // As with a replaced dialog, a dialog closed on request is silenced before it is deleted.
    m_settingUi->silence();
    delete m_settingUi;
    m_settingUi = nullptr;
}

void Manager::on_deleteProgressUi(void*)
{
    if (m_progressUi == nullptr) {
        return;
    }
    // Silenced first, so that deleting it on request sends no report to the caller.
    m_progressUi->silence();
    delete m_progressUi;
    m_progressUi = nullptr;
}

void Manager::on_deleteMessageBoxUi(void*)
{
    // The message box is modal and ends by itself.
}

void Manager::clear_functions()
{
    // Both results are cleared and the dialogs are silenced, but the dialogs stay open.
    postToOwnThread([this] {
        if (m_settingResult) {
            // clear() is needed besides reset(): the dialogs' relays still hold this same object,
            // and reset() only drops Manager's reference.
            m_settingResult->clear();
        }
        m_settingResult.reset();
        if (m_progressResult) {
            m_progressResult->clear();
        }
        m_progressResult.reset();
        if (m_progressUi != nullptr) {
            m_progressUi->silence();
        }
        if (m_settingUi != nullptr) {
            m_settingUi->silence();
        }
    });
}

// ---- message box ----

int Manager::showMessageBoxUi(void* parent, int, const void* text, int)
{
    runOnOwnThread([&] {
        m_msgParent = static_cast<QWidget*>(parent);
        // Copied into a std::string, so the caller's text needs to stay valid only during the
        // blocking request.
        m_msgText = text != nullptr ? static_cast<const char*>(text) : "";
        emit createMessageBoxUi(nullptr);
    });
    return NYBASE_ERR_OK;
}

void Manager::on_createMessageBoxUi(void*)
{
    QMessageBox box(QMessageBox::Critical, tr("Prompt"), QString::fromStdString(m_msgText),
                    QMessageBox::Ok, m_msgParent);
    // The text comes from a backend or a file: never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlags(Qt::WindowFlags(0x4001B));
    box.exec();
}

// ---- TWAIN source ----

int Manager::showTwainSrcUi(const TW_IDENTITY* list, unsigned count, const char* defaultName,
                            QWidget* parent, TW_IDENTITY* chosen)
{
    TW_IDENTITY answer{};
    runOnOwnThread([&] {
        // A null list gives an empty vector whatever count says; otherwise count entries are read
        // from list.
        m_twainList.assign(list, list + (list != nullptr ? count : 0));
        m_twainDefault = defaultName != nullptr ? defaultName : "";
        m_twainParent = parent;
        // Reset before the dialog runs, so a dialog that is not accepted answers with a zeroed
        // identity.
        m_twainChosen = TW_IDENTITY{};
        emit createTwainSrcUi(nullptr);
        answer = m_twainChosen;
    });
    if (chosen != nullptr) {
        std::memcpy(chosen, &answer, sizeof(TW_IDENTITY));
    }
    return NYBASE_ERR_OK;
}

void Manager::on_createTwainSrcUi(void*)
{
    Dialog_Twain_Source_Select dialog(m_twainList, m_twainDefault, m_twainParent);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.GetIdentify(&m_twainChosen);
    }
}

// ---- SANE backend source ----

int Manager::showSaneSrcUi(const char** names, const char** paths, QWidget* parent, NyDll* dll,
                           SANEAPI* api, char* name, unsigned nameCapacity)
{
    NyDll chosenDll = nullptr;
    SANEAPI chosenApi{};
    std::string chosenName;
    runOnOwnThread([&] {
        m_saneSources.clear();
        // The loop stops at the first null entry in either array, so names and paths are paired up
        // to the shorter list. A null array gives no sources.
        for (size_t i = 0;
             names != nullptr && paths != nullptr && names[i] != nullptr && paths[i] != nullptr;
             ++i) {
            m_saneSources.emplace_back(names[i], paths[i]);
        }
        m_saneParent = parent;
        // Reset before the dialog runs, so a rejected dialog returns a null dll, an empty api and
        // an empty name.
        m_saneDll = nullptr;
        m_saneSrcApi = SANEAPI{};
        m_saneName.clear();
        emit createSaneSrcUi(nullptr);
        chosenDll = m_saneDll;
        chosenApi = m_saneSrcApi;
        chosenName = m_saneName;
    });
    if (dll != nullptr) {
        *dll = chosenDll;
    }
    if (api != nullptr) {
        *api = chosenApi;
    }
    if (name != nullptr && nameCapacity > 0) {
        // The name is truncated to nameCapacity - 1 bytes and always terminated. For example,
        // capacity 8 with a 12-character name copies 7 bytes plus '\0'. Capacity 0 leaves name
        // untouched.
        const size_t length = std::min<size_t>(chosenName.size(), nameCapacity - 1);
        std::memcpy(name, chosenName.data(), length);
        name[length] = '\0';
    }
    return NYBASE_ERR_OK;
}

void Manager::on_createSaneSrcUi(void*)
{
    Dialog_Source_Select dialog(m_saneSources, m_saneParent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    m_saneName = dialog.GetManuName();
    m_saneDll = dialog.GetDll();
    dialog.GetSaneAPI(&m_saneSrcApi);
}

// ---- abnormal image ----

int Manager::showAbnormalImgUi(const SANE_Image* image)
{
    NyImage wrapper = nullptr;
    if (image != nullptr) {
        // The image wrapper is built on the calling thread and destroyed there after the blocking
        // request, so it outlives the dialog.
        const NyImageInfo info = frameImageInfo(image->header);
        NyBase_CreateImageWithData(image->data, &info, &wrapper);
    }
    int answer = 0;
    runOnOwnThread([&] {
        m_abnormalResult = 0;
        emit createAbnormalImgUi(nullptr, wrapper);
        answer = m_abnormalResult;
    });
    if (wrapper != nullptr) {
        NyBase_DestroyImage(wrapper);
    }
    return answer;
}

void Manager::on_createAbnormalImgUi(void*, NyImage image)
{
    // Parented to the progress dialog, or to no widget when none is open.
    Dialog_abnormal_img_select dialog(image, m_progressUi);
    dialog.exec();
    m_abnormalResult = dialog.getUserSelect();
}
