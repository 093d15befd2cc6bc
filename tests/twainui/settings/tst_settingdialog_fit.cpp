// Texts fit their widgets in every language: the settings dialog with the
// device speaking the operator's language, and the scan-area tool. With NY_SCREENSHOT_DIR set, each
// checked window is also saved there as a PNG to be looked at.
#include "settings_fixture.h"

#include "tools/cutpapertool.h"

#include "langkit.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// What the text's glyphs cover, without the blank side of a last full-width
// character.
int textWidth(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().boundingRect(text).width();
}

QString comboCut(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const int room =
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    for (int i = 0; i < combo->count(); ++i)
        if (textWidth(combo, combo->itemText(i)) > room)
            return combo->itemText(i);
    return QString();
}

// The texts of root and its visible children that their widgets cut, each
// with the widget's name.
QStringList cutTexts(QWidget* root)
{
    QStringList cut;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                  : textWidth(label, label->text()) > label->contentsRect().width())
                text = label->text();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Room for the text inside the button's frame.
            if (textWidth(button, button->text()) > button->width() - 8)
                text = button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (textWidth(group, group->title()) > group->width() - 16)
                text = group->title();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            text = comboCut(combo);
        }
        if (!text.isEmpty())
            cut << widget->objectName() + ": " + text;
    }
    return cut;
}

void saveScreenshot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("NY_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name + ".png"));
}

// The tab titles that their tabs cut, or all of them when the bar scrolls.
QStringList cutTabs(const QTabWidget* tabs)
{
    const QTabBar* bar = tabs->tabBar();
    QStringList cut;
    for (int i = 0; i < bar->count(); ++i)
        if (textWidth(bar, bar->tabText(i)) > bar->tabRect(i).width() ||
            bar->tabRect(i).right() > bar->width())
            cut << bar->tabText(i);
    return cut;
}

void addLanguageRows()
{
    QTest::addColumn<unsigned>("codePage");
    QTest::newRow("english") << 20127u;
    QTest::newRow("simplified") << 936u;
    QTest::newRow("traditional") << 950u;
}

} // namespace

class SettingDialogFitTest : public QObject
{
    Q_OBJECT

private slots:
    void schemePanelTextsFit_data() { addLanguageRows(); }

    // With the mismatch indicator shown, so that its text is laid out too.
    void schemePanelTextsFit()
    {
        QFETCH(unsigned, codePage);
        const LibraryLanguage language(codePage);
        QVERIFY(language.loaded());
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        controlOf<QSlider>(dialog, scanner, "margin")->setValue(12);
        auto* panel = dialog->findChild<QGroupBox*>("groupBox_scheme");
        QVERIFY(dialog->findChild<QLabel*>("label_mismatch")->isVisibleTo(panel));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        saveScreenshot(dialog, QStringLiteral("settings_%1").arg(codePage));
        const QStringList cut = cutTexts(panel);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    void wholeDialogFits_data() { addLanguageRows(); }

    // Every tab with all its rows shown, the device's buttons and the
    // dialog's own, in the operator's language throughout.
    void wholeDialogFits()
    {
        QFETCH(unsigned, codePage);
        const OperatorLanguage language(codePage);
        QVERIFY(language.loaded());
        DialogOnScanner opened(QString(), /*withScan=*/true);
        auto& [scanner, store, dialog, dialogOwner] = opened;
        // The rows that hide behind other choices are shown too.
        QVERIFY(scanner.setWord("is-multiout", SANE_TRUE) == SANE_STATUS_GOOD);
        dialog->updateUIStatus();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* tabs = dialog->findChild<QTabWidget*>();
        const QStringList cutTitles = cutTabs(tabs);
        QVERIFY2(cutTitles.isEmpty(), qPrintable(cutTitles.join("; ")));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            auto* page = qobject_cast<QScrollArea*>(tabs->currentWidget());
            QTRY_VERIFY(page->isVisible());
            saveScreenshot(dialog, QStringLiteral("settings_%1_tab%2").arg(codePage).arg(i));
            const QStringList cut = cutTexts(dialog);
            QVERIFY2(cut.isEmpty(), qPrintable(tabs->tabText(i) + ": " + cut.join("; ")));
            QVERIFY2(!page->horizontalScrollBar()->isVisible(), qPrintable(tabs->tabText(i)));
        }
    }

    void scanAreaToolFits_data() { addLanguageRows(); }

    // An A4 sheet is seen whole, and every text of the tool is.
    void scanAreaToolFits()
    {
        QFETCH(unsigned, codePage);
        const LibraryLanguage language(codePage);
        QVERIFY(language.loaded());
        CutPaperTool tool(200, QString::fromUtf8(from_default_language("A4", nullptr)), 300, 0);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        saveScreenshot(&tool, QStringLiteral("scan_area_%1").arg(codePage));
        const QStringList cut = cutTexts(&tool);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        auto* area = tool.findChild<QScrollArea*>("scrollArea");
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(SettingDialogFitTest)
#include "tst_settingdialog_fit.moc"
