// The main window at the 800 pixels it opens with on a small screen, in each
// language, with a three-page file shown (the page field is in the tool bar)
// and a long message in the status bar: every tool of the tool bar and of the
// status bar's zoom bar is in reach without the overflow arrow, and the
// message is cut short instead of widening the window.
#include "main_window_fixture.h"
#include "save_fixture.h"
#include "widget_statusbar.h"

#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

class TestNarrowWindow : public QObject
{
    Q_OBJECT

private slots:
    void toolsStayInReach_data();
    void toolsStayInReach();
};

namespace {

// Names a visible tool of the bar that is in its overflow menu or outside
// the window; empty when every one is in reach.
QString toolOutOfReach(const QToolBar* bar)
{
    const auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (overflow != nullptr && overflow->isVisible()) {
        return QStringLiteral("the overflow arrow is shown");
    }
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        const QWidget* tool = bar->widgetForAction(action);
        if (tool == nullptr || !tool->isVisible() ||
            !bar->window()->rect().contains(
                QRect(tool->mapTo(bar->window(), QPoint(0, 0)), tool->size()))) {
            return action->objectName() + QLatin1Char(' ') + action->text();
        }
    }
    return {};
}

} // namespace

void TestNarrowWindow::toolsStayInReach_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");   // of the message, translated as the window does
    QTest::addColumn<QString>("fileName"); // named in red by the message, if any

    const QString longName = QString(120, QLatin1Char('n')) + QStringLiteral(".jpg");
    for (const char* language : {"english", "chinese", "chinese-trad"}) {
        QTest::addRow("%s, the device hint", language)
            << language << QStringLiteral("Please go to 'Menu Bar ->Scan' to select a device")
            << QString();
        QTest::addRow("%s, a long file name in red", language)
            << language << QStringLiteral("Page %1 of %2 could not be read") << longName;
    }
}

void TestNarrowWindow::toolsStayInReach()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(QString, fileName);

    Translations translations;
    QVERIFY(translations.install(language));
    const QTemporaryDir folder;
    const QString tiff = save_fixture::writeDocument(folder.filePath(QStringLiteral("three.tif")),
                                                     3, 300, 200, NYBASE_IMGTYPE_RGB);
    QVERIFY(!tiff.isEmpty());
    ModalAnswerer answerer{QMessageBox::No};
    MainWindow window(language);
    MainWindowProbe probe(window);
    QCOMPARE(window.width(), 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    probe.thumb()->addItems({tiff}, true);
    probe.showListedPage(0);
    QVERIFY(probe.pageEditorItem()->isVisible());

    auto* statusPanel = window.findChild<Widget_StatusBar*>();
    const bool error = !fileName.isEmpty();
    QString shown = QCoreApplication::translate("MainWindow", source.toUtf8().constData());
    if (error) {
        shown = shown.arg(1).arg(fileName);
    }
    statusPanel->setDeviceStatusInfo(shown, error);
    QTest::qWait(50);

    QCOMPARE(window.width(), 800);
    QVERIFY2(window.minimumSizeHint().width() <= 800,
             qPrintable(QString::number(window.minimumSizeHint().width())));
    const QList<QToolBar*> bars = window.findChildren<QToolBar*>();
    QCOMPARE(bars.size(), 2); // the tool bar and the status bar's zoom bar
    for (const QToolBar* bar : bars) {
        const QString outOfReach = toolOutOfReach(bar);
        QVERIFY2(outOfReach.isEmpty(), qPrintable(bar->objectName() + ": " + outOfReach));
    }
    for (const char* zoom : {"act_zoomIn", "act_zoomOut"}) {
        QVERIFY2(probe.action(zoom)->isEnabled(), zoom);
    }

    // Cut short, the message ends in an ellipsis and is still whole where
    // the operator can read it.
    QLabel* label = probe.statusLabel();
    QCOMPARE(label->text(), shown);
    const auto* page = window.findChild<QLabel*>(QStringLiteral("lbl_page"));
    QVERIFY(label->geometry().right() < page->geometry().left());
    const QString cut =
        label->fontMetrics().elidedText(shown, Qt::ElideRight, label->contentsRect().width());
    if (cut != shown) {
        const QImage painted = label->grab().toImage();
        label->setText(cut);
        QCOMPARE(painted, label->grab().toImage());
        label->setText(shown);
        QHelpEvent hover(QEvent::ToolTip, label->rect().center(),
                         label->mapToGlobal(label->rect().center()));
        QApplication::sendEvent(label, &hover);
        QTRY_COMPARE(QToolTip::text(), shown);
        QToolTip::hideText();
    }
}

QTEST_MAIN(TestNarrowWindow)
#include "tst_narrow_window.moc"
