// Manager turns every request of the library's entry functions into a signal
// and runs the matching slot on the thread that owns the library's dialogs.
// It owns the open progress and settings dialogs and relays their results.
//
// A request made on Manager's thread runs inside the call; one made on any
// other thread waits until the slot has run there, so that the caller's
// arguments outlive their use and the answer is the dialog's. Closing
// requests from other threads are queued and return at once: a reporting
// thread's result callback closes through them while the UI thread waits for
// that same reporting thread.
#ifndef NYTWAINUI_MANAGER_MANAGER_H
#define NYTWAINUI_MANAGER_MANAGER_H

#include "NyBase.h"
#include "sane_ui_types.h"
#include "tw_identity.h"

#include "abnormal/sane_image.h"
#include "reporting/guarded_result.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QTranslator>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An image handle may cross a queued connection; Qt never looks inside it.
Q_DECLARE_OPAQUE_POINTER(NyImage)
Q_DECLARE_METATYPE(NyImage)

class QWidget;
class Dialog_progress_ui;
class ny_settingdialog;

namespace gb {
class scanner_cfg;
}

class Manager : public QObject
{
    Q_OBJECT

public:
    Manager();
    ~Manager() override;

    int showDeviceSelect(const std::vector<_dev_que_ui>& devices);
    int showSettingUi(void* handle, void* parent, const SANEAPI* api, const char* deviceName,
                      gb::scanner_cfg* store, bool withScan, ui_result_func result);
    int showProgressUi(void* parent, ui_result_func result);
    int showMessageBoxUi(void* parent, int event, const void* text, int flag);
    int showTwainSrcUi(const TW_IDENTITY* list, unsigned count, const char* defaultName,
                       QWidget* parent, TW_IDENTITY* chosen);
    int showSaneSrcUi(const char** names, const char** paths, QWidget* parent, NyDll* dll,
                      SANEAPI* api, char* name, unsigned nameCapacity);
    int showAbnormalImgUi(const SANE_Image* image);

    void closeSettingUi();
    void closeProgressUi();
    void closeMessageBoxUi();
    void clear_functions();

    // From the caller's scan thread: hands a progress event to Manager's
    // thread, where it reaches the progress dialog registered then.
    void relayProgressNotify(int event, const void* data, int code);
    // From the caller's scan thread: the start and the end of a scan reach
    // the settings dialog that is open when they arrive on Manager's thread.
    void relaySettingNotify(int event, const void* data, int code);

    Dialog_progress_ui* progressUi() const;
    ny_settingdialog* settingUi() const;
    unsigned codePage() const { return m_codePage; }

signals:
    void init(void* hEvent);
    void createDeviceSelect(void* hEvent);
    void createSettingUi(void* hEvent);
    void createProgressUi(void* hEvent);
    void createMessageBoxUi(void* hEvent);
    void createTwainSrcUi(void* hEvent);
    void createSaneSrcUi(void* hEvent);
    void createAbnormalImgUi(void* hEvent, NyImage image);
    void deleteSettingUi(void* hEvent);
    void deleteProgressUi(void* hEvent);
    void deleteMessageBoxUi(void* hEvent);
    void progressNotified(int event, const QString& data, int code);
    void settingNotified(const QString& text, bool scanning);

private slots:
    void on_init(void* hEvent);
    void on_createDeviceSelect(void* hEvent);
    void on_createSettingUi(void* hEvent);
    void on_createProgressUi(void* hEvent);
    void on_createMessageBoxUi(void* hEvent);
    void on_createTwainSrcUi(void* hEvent);
    void on_createSaneSrcUi(void* hEvent);
    void on_createAbnormalImgUi(void* hEvent, NyImage image);
    void on_deleteSettingUi(void* hEvent);
    void on_deleteProgressUi(void* hEvent);
    void on_deleteMessageBoxUi(void* hEvent);
    void on_progressNotified(int event, const QString& data, int code);
    void on_settingNotified(const QString& text, bool scanning);

private:
    bool onOwnThread() const;
    void runOnOwnThread(const std::function<void()>& work);
    void postToOwnThread(std::function<void()> work);

    // Every member is read and written on Manager's thread only, but
    // m_progressGeneration, which closeProgressUi reads on the caller's.
    QTranslator m_translator;
    QTranslator m_qtTranslator;
    unsigned m_codePage = 0;
    bool m_qtTranslatorInstalled = false;

    std::vector<_dev_que_ui> m_devList;
    int m_devId = -1;

    // Cleared by the dialog's report, and in any case when it is destroyed.
    QPointer<ny_settingdialog> m_settingUi;
    void* m_device = nullptr;
    void* m_settingParent = nullptr;
    SANEAPI m_saneApi{};
    std::string m_devName;
    bool m_withScan = false;
    gb::scanner_cfg* m_scannerCfg = nullptr;
    std::shared_ptr<nytwainui::GuardedResult> m_settingResult;

    // Cleared when the dialog is destroyed.
    QPointer<Dialog_progress_ui> m_progressUi;
    // Counts progress dialogs made, so that a queued close reaches only the
    // dialog that was registered when it was asked for.
    std::atomic<unsigned> m_progressGeneration{0};
    void* m_progressParent = nullptr;
    std::shared_ptr<nytwainui::GuardedResult> m_progressResult;

    QWidget* m_msgParent = nullptr;
    std::string m_msgText;

    std::vector<TW_IDENTITY> m_twainList;
    std::string m_twainDefault;
    QWidget* m_twainParent = nullptr;
    TW_IDENTITY m_twainChosen{};

    std::vector<std::pair<std::string, std::string>> m_saneSources;
    QWidget* m_saneParent = nullptr;
    NyDll m_saneDll = nullptr;
    SANEAPI m_saneSrcApi{};
    std::string m_saneName;

    int m_abnormalResult = 0;
};

#endif
