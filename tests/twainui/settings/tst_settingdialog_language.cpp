// What the operator reads in the settings library in each language: the
// device's titles in the language the process's locale gives the backend,
// its value texts in the operator's language while the device and the
// schemes keep the backend's, and the library's own texts.
#include "settings_fixture.h"

#include "scheme/scheme_apply.h"

#include "dialog_input.h"
#include "gb/sane_config_schm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Collects a combo box's item texts in index order, so a check can test membership or print the
// whole list in a failure message.
QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The texts of the visible buttons below the tabs, left to right.
QStringList buttonRow(const ny_settingdialog* dialog)
{
    QStringList texts;
    // Reaches the button row through the OK button's parent layout, so the texts come in the row's
    // left-to-right layout order, not in findChildren order.
    const QLayout* row = dialog->findChild<QPushButton*>("pushButton_ok")->parentWidget()->layout();
    for (int i = 0; i < row->count(); ++i) {
        // Layout items that are spacers or non-button widgets give null from qobject_cast and are
        // skipped. Hidden buttons are skipped too, so the expected lists hold only what the
        // operator sees.
        const auto* button = qobject_cast<const QPushButton*>(row->itemAt(i)->widget());
        if (button != nullptr && button->isVisible())
            texts << button->text();
    }
    return texts;
}

// Titles of the dialog's first QTabWidget, in tab order.
QStringList tabTitles(const ny_settingdialog* dialog)
{
    const auto* tabs = dialog->findChild<QTabWidget*>();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Returns the stored bytes of one scheme entry as a std::string, for comparing with the backend's
// UTF-8 text.
std::string storedText(gb::sane_config_schm* scheme, const char* name)
{
    std::string value;
    scheme->get_config(name, value);
    return value;
}

} // namespace

// Each slot with a matching _data slot runs once per row that the _data slot adds.
class SettingDialogLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void valueTextsInTheOperatorsLanguage_data()
    {
        // Each row gives a code page and the four texts the combo boxes must show for it.
        QTest::addColumn<unsigned>("codePage");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("gray");
        QTest::addColumn<QString>("lineArt");
        QTest::addColumn<QString>("landscape");
        QTest::newRow("english") << 20127u << "24-bit Color"
                                 << "256-level Gray"
                                 << "Black and White"
                                 << "A4 Landscape";
        QTest::newRow("traditional") << 950u << "24位元彩色"
                                     << "256級灰階"
                                     << "黑白"
                                     << "A4橫向";
        QTest::newRow("simplified") << 936u << "24位彩色"
                                    << "256级灰度"
                                    << "黑白"
                                    << "A4横向";
    }

    // The combo boxes show the operator's texts; a choice reaches the device,
    // and a scheme, in the backend's; a stored scheme shows translated.
    void valueTextsInTheOperatorsLanguage()
    {
        QFETCH(unsigned, codePage);
        QFETCH(QString, colour);
        QFETCH(QString, gray);
        QFETCH(QString, lineArt);
        QFETCH(QString, landscape);
        // Only the library's language follows the row. The checks below expect the backend's title
        // and the texts that reach the device and the scheme to be the same in every row.
        const LibraryLanguage language(codePage);

        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* mode = controlOf<QComboBox>(dialog, scanner, "mode");
        QVERIFY(mode != nullptr);
        // The device starts in its colour mode, so the combo's current text is that row's
        // translation of it.
        QCOMPARE(mode->currentText(), colour);
        // On failure the message lists every item of the combo, not just the one looked for.
        QVERIFY2(items(mode).contains(gray), qPrintable(items(mode).join(", ")));
        QVERIFY(items(controlOf<QComboBox>(dialog, scanner, "paper")).contains(landscape));
        // Titles are the backend's own.
        const auto labels = dialog->findChildren<QLabel*>();
        // Labels are matched by prefix because a title label carries more than the title, as the "
        // : " in the other test's expected label shows.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text().startsWith(QString::fromUtf8("颜色模式"));
        }));

        // Picking the operator's gray text must send the backend's own gray text to the device,
        // whatever the row's language.
        mode->setCurrentText(gray);
        QCOMPARE(scanner.text("mode"), QString::fromUtf8("256级灰度"));
        auto* scheme = new gb::sane_config_schm();
        // updateSchemeFromUi must store the backend's text as well, never the translated one.
        dialog->updateSchemeFromUi(scheme);
        QCOMPARE(storedText(scheme, "mode"), std::string("256级灰度"));

        // The backend's line-art text goes straight into the scheme. std::strlen counts bytes,
        // which is the length set_value is given.
        scheme->set_value("mode", "黑白", std::strlen("黑白"), false);
        // apply_scheme sends the scheme to the device. The test's reference, taken with new, is
        // then dropped with release() rather than delete.
        ny_settingdialog::apply_scheme(scanner.handle(), scanner.api(), scheme);
        scheme->release();
        QCOMPARE(scanner.text("mode"), QString::fromUtf8("黑白"));
        // updateUIStatus re-reads the device into the widgets, so the combo must translate the
        // backend's text back into the row's language.
        dialog->updateUIStatus();
        QCOMPARE(controlOf<QComboBox>(dialog, scanner, "mode")->currentText(), lineArt);
    }

    void deviceTextsInTheOperatorsLanguage_data()
    {
        // Expected device and dialog texts per row. The button list is in layout order.
        QTest::addColumn<unsigned>("codePage");
        QTest::addColumn<QString>("modeLabel");
        QTest::addColumn<QString>("modeTip");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("schemePanel");
        QTest::newRow("english") << 20127u << "Color Mode : "
                                 << "Color mode of the scan"
                                 << QStringList{"Basic Settings", "Image Processing", "Paper Feed"}
                                 << QStringList{"About...", "Help", "Restore Defaults",
                                                "Scan",     "OK",   "Cancel"}
                                 << "Configuration scheme management";
        QTest::newRow("traditional")
            << 950u << "色彩模式 : "
            << "掃描的色彩模式" << QStringList{"基本設定", "影像處理", "送紙方式設定"}
            << QStringList{"關於...", "說明", "恢復預設設定", "掃描", "確定", "取消"}
            << "配置方案管理";
        QTest::newRow("simplified")
            << 936u << "颜色模式 : "
            << "扫描的颜色模式" << QStringList{"基本设置", "图像处理", "送纸方式设置"}
            << QStringList{"关于...", "帮助", "恢复默认设置", "扫描", "确定", "取消"}
            << "配置方案管理";
    }

    // The device opened under the operator's LANGUAGE gives its titles,
    // descriptions, groups and buttons in that language; the dialog's own
    // texts come from the library's translation.
    void deviceTextsInTheOperatorsLanguage()
    {
        QFETCH(unsigned, codePage);
        QFETCH(QString, modeLabel);
        QFETCH(QString, modeTip);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, buttons);
        QFETCH(QString, schemePanel);
        // Unlike LibraryLanguage, this sets the language that the device opened afterwards uses
        // for its own titles. If loading failed, none of the row's texts could match, so the test
        // stops here.
        const OperatorLanguage language(codePage);
        QVERIFY(language.loaded());

        // withScan shows the Scan button, which every row's expected button list contains.
        DialogOnScanner opened(QString(), /*withScan=*/true);
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* mode = controlOf<QComboBox>(dialog, scanner, "mode");
        QVERIFY(mode != nullptr);
        const auto labels = dialog->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel* label) { return label->text() == modeLabel; }));
        QCOMPARE(mode->toolTip(), modeTip);
        // The expected value text comes from the backend's colour text through shownText rather
        // than from the row.
        QCOMPARE(mode->currentText(), shownText("24位彩色"));
        QCOMPARE(tabTitles(dialog), tabs);
        // The list has six visible buttons. Index 2 is the restore-defaults title, which is used
        // below to find that button.
        QCOMPARE(buttonRow(dialog), buttons);
        QCOMPARE(dialog->findChild<QGroupBox*>("groupBox_scheme")->title(), schemePanel);

        // The backend's buttons work whatever their title.
        mode->setCurrentText(shownText("黑白"));
        // The line-art choice must reach the device as the backend's text, so that the restore
        // below has something to undo.
        QCOMPARE(scanner.text("mode"), QString::fromUtf8("黑白"));
        // The log is cleared so that the check below sees only what the restore click sends.
        scanner.clearLog();
        QPushButton* restore = nullptr;
        // The restore button is found by its title in the row's language, not by object name. If
        // two buttons had that title, the last one found would win.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == buttons[2])
                restore = button;
        QVERIFY(restore != nullptr);
        restore->click();
        // The simulated scanner logs a button option's press as "PRESS <name>". The message lists
        // the whole log.
        QVERIFY2(scanner.sets().contains("PRESS restore"), qPrintable(scanner.sets().join(", ")));
        // Restore puts the device back to its colour mode.
        QCOMPARE(scanner.text("mode"), QString::fromUtf8("24位彩色"));
    }

    void libraryNameInput_data()
    {
        // Expected label and button texts of the name-input box per row.
        QTest::addColumn<unsigned>("codePage");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("english") << 20127u << "Enter:"
                                 << "OK"
                                 << "Cancel";
        QTest::newRow("traditional") << 950u << "輸入："
                                     << "確定"
                                     << "取消";
        QTest::newRow("simplified") << 936u << "输入："
                                    << "确定"
                                    << "取消";
    }

    void libraryNameInput()
    {
        QFETCH(unsigned, codePage);
        QFETCH(QString, label);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        const LibraryLanguage language(codePage);
        QVERIFY(language.loaded());

        // The box is built without a parent. Its label and both buttons are looked up by object
        // name and take their texts from the library's translation only.
        Dialog_Input input(nullptr, Dialog_Input::Title::Form);
        QCOMPARE(input.findChild<QLabel*>("label")->text(), label);
        QCOMPARE(input.findChild<QPushButton*>("pushButton")->text(), ok);
        QCOMPARE(input.findChild<QPushButton*>("pushButton_2")->text(), cancel);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot.
QTEST_MAIN(SettingDialogLanguageTest)
#include "tst_settingdialog_language.moc"
