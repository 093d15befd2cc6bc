// The device-choice and backend-choice dialogs, run through the exported
// functions in host mode and answered by the operator's clicks.
#include "NyTwainUI.h"

#include "choice/dialog_device_select.h"
#include "choice/dialog_source_select.h"

#include "modal_answerer.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Ids count up from 11, so the second device has id 12. The second string of each pair is what the
// dialog puts in brackets when it marks a row.
std::vector<_dev_que_ui> devices(const std::vector<std::pair<const char*, const char*>>& entries)
{
    std::vector<_dev_que_ui> list;
    list.reserve(entries.size());
    int id = 11;
    for (const auto& entry : entries)
        list.push_back({id++, entry.first, entry.second});
    return list;
}

QStringList rows(QWidget* dialog)
{
    QStringList texts;
    auto* list = dialog->findChild<QListWidget*>("listWidget");
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Runs choose_scanner while act does what the operator does in the dialog.
int chooseWith(const std::vector<_dev_que_ui>& list, std::function<void(QWidget*)> act)
{
    // The answerer lives only for this call. Its handler acts on the dialog choose_scanner blocks
    // on, and the return value is choose_scanner's answer once act has closed it.
    ModalAnswerer answerer;
    answerer.setHandler(std::move(act));
    return choose_scanner(list);
}

} // namespace

class ChoiceDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // A row gets its second string in brackets when another row shares its leading "A - 1", with
    // or without a further " - x" part. Each marked row gets exactly one mark.
    void deviceRowsMarkEqualTypes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("one device") << QStringList{"A - 1"} << QStringList{"A - 1"};
        QTest::newRow("same type, different units")
            << QStringList{"A - 1 - x", "A - 1 - y"}
            << QStringList{"A - 1 - x(S1)", "A - 1 - y(S2)"};
        QTest::newRow("identical names")
            << QStringList{"A - 1", "A - 1"} << QStringList{"A - 1(S1)", "A - 1(S2)"};
        QTest::newRow("three identical names are each marked once")
            << QStringList{"A - 1", "A - 1", "A - 1"}
            << QStringList{"A - 1(S1)", "A - 1(S2)", "A - 1(S3)"};
        QTest::newRow("three units of one type are each marked once")
            << QStringList{"A - 1 - x", "A - 1 - y", "A - 1 - z"}
            << QStringList{"A - 1 - x(S1)", "A - 1 - y(S2)", "A - 1 - z(S3)"};
        // "B - 2" matches nothing and stays plain. The two "A - 1" rows keep the marks of their
        // own positions, S1 and S3.
        QTest::newRow("other types stay plain") << QStringList{"A - 1", "B - 2", "A - 1"}
                                                << QStringList{"A - 1(S1)", "B - 2", "A - 1(S3)"};
    }

    void deviceRowsMarkEqualTypes()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        std::vector<_dev_que_ui> list;
        list.reserve(size_t(names.size()));
        for (int i = 0; i < names.size(); ++i)
            list.push_back({i + 1, names[i].toStdString(), "S" + std::to_string(i + 1)});
        Dialog_device_select dialog(list, nullptr);
        QCOMPARE(rows(&dialog), expected);
        // The first row is selected as soon as the dialog exists.
        QCOMPARE(dialog.findChild<QListWidget*>("listWidget")->currentRow(), 0);
        QCOMPARE(int(dialog.windowFlags() & Qt::WindowType_Mask), 0x1B);
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void chooseScannerAnswers()
    {
        const auto list = devices({{"A - 1 - x", "S1"}, {"A - 1 - y", "S2"}});

        // Choosing the second row and pressing OK returns that row's id, which is 12 by the
        // numbering in devices().
        QCOMPARE(
            chooseWith(list,
                       [](QWidget* dialog) {
                           QCOMPARE(rows(dialog), (QStringList{"A - 1 - x(S1)", "A - 1 - y(S2)"}));
                           dialog->findChild<QListWidget*>("listWidget")->setCurrentRow(1);
                           QTest::mouseClick(dialog->findChild<QPushButton*>("pbtn_ok"),
                                             Qt::LeftButton);
                       }),
            12);

        QCOMPARE(chooseWith(list,
                            [](QWidget* dialog) {
                                auto* rowsList = dialog->findChild<QListWidget*>("listWidget");
                                rowsList->setCurrentRow(1);
                                // The signal is emitted directly rather than through a synthetic
                                // double click, after the row has also been selected.
                                emit rowsList->itemDoubleClicked(rowsList->item(1));
                            }),
                 12);

        QCOMPARE(chooseWith(list,
                            [](QWidget* dialog) {
                                QTest::mouseClick(dialog->findChild<QPushButton*>("pbtn_cancel"),
                                                  Qt::LeftButton);
                            }),
                 -1);

        // With an empty list, OK answers -1 just as Cancel does.
        QCOMPARE(chooseWith({},
                            [](QWidget* dialog) {
                                QTest::mouseClick(dialog->findChild<QPushButton*>("pbtn_ok"),
                                                  Qt::LeftButton);
                            }),
                 -1);
    }

    void backendChoiceBindsOrRefuses()
    {
        // The operator tries a library that is not there, then one that
        // lacks an entry point, then the simulated backend.
        const char* names[] = {"missing", "twpartial", "tavsanesim", nullptr};
        // Names and paths are parallel arrays ending in null, and row n of the dialog shows entry
        // n.
        const char* paths[] = {"/nonexistent/libsane-missing.so.1", PARTIAL_BACKEND_PATH,
                               SIMULATED_BACKEND_PATH, nullptr};
        ModalAnswerer answerer;
        int step = 0;
        // Each time the list dialog opens, the handler picks the next row and presses OK, so row
        // 0, 1 and 2 in turn. The dialog returns after each failure, and the failure notes are
        // recorded as seen boxes.
        answerer.setHandler([&step](QWidget* dialog) {
            dialog->findChild<QListWidget*>("listWidget")->setCurrentRow(step++);
            QTest::mouseClick(dialog->findChild<QPushButton*>("pushButton_OK"), Qt::LeftButton);
        });

        NyDll dll = nullptr;
        SANEAPI api{};
        char name[256] = "untouched";
        QCOMPARE(show_srclist_ui(names, paths, nullptr, &dll, &api, name, sizeof(name)), 0);

        QCOMPARE(answerer.seenBoxes().size(), 2);
        QCOMPARE(answerer.seenBoxes()[0].text, QString("Load library failed"));
        QCOMPARE(answerer.seenBoxes()[1].text, QString("Find function failed"));
        QCOMPARE(answerer.seenBoxes()[1].title, QString("tips"));
        // On success the library stays loaded, its name is copied out and the api table is filled.
        QVERIFY(dll != nullptr);
        QCOMPARE(QString(name), QString("tavsanesim"));
        QVERIFY(api.init != nullptr && api.exit != nullptr && api.control_option != nullptr);
        QVERIFY(api.reserved10 == nullptr && api.reserved12 == nullptr);
        NyPointer expected = nullptr;
        // Entry points are resolved as sane_<backend>_<function>, so for "tavsanesim" open must be
        // the symbol sane_tavsanesim_open. The lookup returns 0 on success.
        QCOMPARE(NyBase_GetDllProcAddress(dll, "sane_tavsanesim_open", &expected), 0u);
        QCOMPARE(reinterpret_cast<void*>(api.open), expected);
        NyBase_DestroyDll(dll);
    }

    void cancelledBackendChoiceLeavesAnEmptyAnswer_data()
    {
        QTest::addColumn<unsigned>("capacity");
        QTest::newRow("capacity 0 gets nothing written") << 0u;
        QTest::newRow("room for the empty name") << 1u;
    }

    void cancelledBackendChoiceLeavesAnEmptyAnswer()
    {
        QFETCH(unsigned, capacity);
        const char* names[] = {"tavsanesim", nullptr};
        const char* paths[] = {SIMULATED_BACKEND_PATH, nullptr};
        ModalAnswerer answerer;
        answerer.setHandler([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("pushButton_Cancel"), Qt::LeftButton);
        });
        // dll and api start out holding non-null junk, so the checks show that a cancel actively
        // clears both.
        NyDll dll = reinterpret_cast<NyDll>(this);
        SANEAPI api;
        std::memset(&api, 0xA5, sizeof(api));
        char name[4] = {'x', 'y', 'z', '\0'};
        QCOMPARE(show_srclist_ui(names, paths, nullptr, &dll, &api, name, capacity), 0);
        QVERIFY(dll == nullptr);
        const SANEAPI empty{};
        QCOMPARE(std::memcmp(&api, &empty, sizeof(api)), 0);
        // With capacity 0 the buffer is not touched and "xyz" stays. With capacity 1 only the
        // terminator fits, so the name becomes empty.
        QCOMPARE(QByteArray(name), capacity == 0 ? QByteArray("xyz") : QByteArray());
    }

    void longBackendNameIsCut()
    {
        const char* names[] = {"tavsanesim", nullptr};
        const char* paths[] = {SIMULATED_BACKEND_PATH, nullptr};
        ModalAnswerer answerer;
        answerer.setHandler([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("pushButton_OK"), Qt::LeftButton);
        });
        NyDll dll = nullptr;
        SANEAPI api{};
        char name[8] = {};
        // With capacity 5 the ten-letter name keeps its first four letters plus the terminator at
        // byte 4.
        QCOMPARE(show_srclist_ui(names, paths, nullptr, &dll, &api, name, 5), 0);
        QCOMPARE(QByteArray(name), QByteArray("tavs"));
        NyBase_DestroyDll(dll);
    }
};

int main(int argc, char** argv)
{
    // The QApplication must exist before any dialog is built.
    QApplication app(argc, argv);
    ChoiceDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_choice_dialogs.moc"
