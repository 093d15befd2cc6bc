// The adjustment side bar: how many previews each change announces, and
// with which values.
#include "widget_imgproc_sidebar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <vector>

namespace {

// One record per applyToImage emission: the page handle that came with it and the brightness,
// contrast, gamma and enhance-text values sent alongside it.
struct Emission
{
    NyImage image;
    int brightness;
    int contrast;
    double gamma;
    bool enhanceText;
};

// A side bar holding a copy of a small page, with every emission noted.
class SideBarFixture
{
public:
    SideBarFixture()
    {
        // Makes an 8 by 6 gray page. The fixture owns this handle and frees it in the destructor.
        NyBase_CreateImage(8, 6, NYBASE_IMGTYPE_GRAY, 1, &m_page);
        QObject::connect(&bar, &Widget_Imgproc_SideBar::applyToImage,
                         [this](NyImage image, int b, int c, double g, bool e) {
                             applied.push_back({image, b, c, g, e});
                         });
        QObject::connect(&bar, &Widget_Imgproc_SideBar::finish,
                         [this](bool ok) { finished.push_back(ok); });
        bar.setImage(m_page);
        applied.clear();
    }
    ~SideBarFixture() { NyBase_DestroyImage(m_page); }
    // Copying is deleted because both lambdas capture this, and because a copy would free m_page a
    // second time.
    SideBarFixture(const SideBarFixture&) = delete;
    SideBarFixture& operator=(const SideBarFixture&) = delete;

    // Finds a child by its object name. findChild returns null when no child of that type has the
    // name, and the tests dereference the result without checking it.
    template <typename T> T* child(const char* name)
    {
        return bar.findChild<T*>(QLatin1String(name));
    }

    // A drag of a slider without tracking reports its value once, at the end.
    void drag(const char* name, int position)
    {
        // With the slider held down, position changes stand for the drag under way, and the value
        // only reaches the bar on release. For example, a drag to 64 passes through 32, but only
        // 64 is announced.
        QSlider* slider = child<QSlider>(name);
        slider->setSliderDown(true);
        slider->setSliderPosition(position / 2);
        slider->setSliderPosition(position);
        slider->setSliderDown(false);
    }

    // The defaults are brightness 0, contrast 0, gamma 1.0 with its slider at 100 (the slider
    // holds gamma times 100), and enhance text unchecked. Each spin box and its slider are checked
    // separately, so this also shows they agree.
    bool atDefaults()
    {
        return child<QSpinBox>("spin_brightness")->value() == 0 &&
               child<QSlider>("slider_brightness")->value() == 0 &&
               child<QSpinBox>("spin_contrast")->value() == 0 &&
               child<QSlider>("slider_contrast")->value() == 0 &&
               child<QDoubleSpinBox>("dspin_gamma")->value() == 1.0 &&
               child<QSlider>("slider_gamma")->value() == 100 &&
               !child<QCheckBox>("checkBox_enhanceText")->isChecked();
    }

    Widget_Imgproc_SideBar bar;
    std::vector<Emission> applied;
    std::vector<bool> finished;

private:
    NyImage m_page = nullptr;
};

} // namespace

class TestSideBar : public QObject
{
    Q_OBJECT

private slots:
    void newPageAtDefaultsAnnouncesNothing();
    void newPageRestoresChangedValuesOneByOne();
    void dragsAnnounceOnceAtTheEnd();
    void gammaSettlesAtOnce();
    void cancelReturnsToTheUnadjustedPage();
    void okKeepsThePageSilently();
    void nothingIsAnnouncedWithoutAPage();
    void paintsAnOutlinedPanel();
};

void TestSideBar::newPageAtDefaultsAnnouncesNothing()
{
    SideBarFixture f;
    // Right after a page is set, OK starts disabled. okKeepsThePageSilently has to call
    // enableUI(true) before it can click it.
    QVERIFY(!f.child<QPushButton>("pbtn_ok")->isEnabled());
    NyImage other = nullptr;
    NyBase_CreateImage(4, 4, NYBASE_IMGTYPE_RGB, 1, &other);
    f.bar.setImage(other);
    NyBase_DestroyImage(other);
    // A new page arriving while every control is at its default sends nothing.
    QCOMPARE(f.applied.size(), size_t(0));
}

void TestSideBar::newPageRestoresChangedValuesOneByOne()
{
    SideBarFixture f;
    // Only two controls are moved away from their defaults. Contrast and gamma stay untouched.
    f.child<QSpinBox>("spin_brightness")->setValue(30);
    f.child<QCheckBox>("checkBox_enhanceText")->setChecked(true);
    f.applied.clear();

    NyImage other = nullptr;
    NyBase_CreateImage(4, 3, NYBASE_IMGTYPE_RGB, 1, &other);
    f.bar.setImage(other);
    NyBase_DestroyImage(other);

    // Two announcements, one for each changed control as it returns to its default. Unchanged
    // controls add none.
    QCOMPARE(f.applied.size(), size_t(2));
    NyImageInfo info{};
    // The last emission already carries the new 4 by 3 RGB page, not the gray page from the
    // fixture.
    NyBase_GetImageInfo(f.applied.back().image, &info);
    QCOMPARE(info.width, 4u);
    QCOMPARE(info.type, NyUInt(NYBASE_IMGTYPE_RGB));
    QVERIFY(f.atDefaults());
}

void TestSideBar::dragsAnnounceOnceAtTheEnd()
{
    SideBarFixture f;
    f.drag("slider_brightness", 64);
    QCOMPARE(f.applied.size(), size_t(1));
    QCOMPARE(f.child<QSpinBox>("spin_brightness")->value(), 64);
    QCOMPARE(f.applied[0].brightness, 64);

    f.drag("slider_contrast", -40);
    QCOMPARE(f.applied.size(), size_t(2));
    QCOMPARE(f.applied[1].contrast, -40);
    // Each emission reports every current value. The contrast drag still carries the brightness of
    // 64 left by the first drag.
    QCOMPARE(f.applied[1].brightness, 64);

    f.drag("slider_gamma", 150);
    // A gamma drag to 150 is announced twice, and both emissions carry 1.5, which is 150 / 100.
    // The spin box follows to the same value.
    QCOMPARE(f.applied.size(), size_t(4));
    QCOMPARE(f.applied[2].gamma, 1.5);
    QCOMPARE(f.applied[3].gamma, 1.5);
    QCOMPARE(f.child<QDoubleSpinBox>("dspin_gamma")->value(), 1.5);
}

void TestSideBar::gammaSettlesAtOnce()
{
    SideBarFixture f;
    QDoubleSpinBox* gamma = f.child<QDoubleSpinBox>("dspin_gamma");
    // Typing "0.57" over the selected text moves the slider to 57, which shows that slider = gamma
    // * 100 holds for typed input.
    gamma->selectAll();
    QTest::keyClicks(gamma, QStringLiteral("0.57"));
    QCOMPARE(f.child<QSlider>("slider_gamma")->value(), 57);
    QCOMPARE(gamma->value(), 0.57);

    f.applied.clear();
    gamma->setValue(1.15);
    QCOMPARE(f.child<QSlider>("slider_gamma")->value(), 115);
    QCOMPARE(gamma->value(), 1.15);
    // Setting 1.15 also yields two announcements, both with exactly 1.15, and the slider moves to
    // 115. The value is neither rounded nor altered by the round trip through the slider.
    QCOMPARE(f.applied.size(), size_t(2));
    QCOMPARE(f.applied[0].gamma, 1.15);
    QCOMPARE(f.applied[1].gamma, 1.15);
}

void TestSideBar::cancelReturnsToTheUnadjustedPage()
{
    SideBarFixture f;
    f.child<QCheckBox>("checkBox_enhanceText")->setChecked(true);
    f.applied.clear();
    // Cancel sends one emission with every value at its default, which asks for the unadjusted
    // page. It then sends finish(false) exactly once.
    QTest::mouseClick(f.child<QPushButton>("pbtn_cancel"), Qt::LeftButton);
    QCOMPARE(f.applied.size(), size_t(1));
    const Emission& last = f.applied.back();
    QCOMPARE(last.brightness, 0);
    QCOMPARE(last.contrast, 0);
    QCOMPARE(last.gamma, 1.0);
    QCOMPARE(last.enhanceText, false);
    QCOMPARE(f.finished, std::vector<bool>{false});
}

void TestSideBar::okKeepsThePageSilently()
{
    SideBarFixture f;
    f.child<QSpinBox>("spin_brightness")->setValue(-20);
    f.child<QDoubleSpinBox>("dspin_gamma")->setValue(2.0);
    f.bar.enableUI(true);
    f.applied.clear();
    QTest::mouseClick(f.child<QPushButton>("pbtn_ok"), Qt::LeftButton);
    // OK sends finish(true) and no applyToImage. Its controls still go back to their defaults, as
    // atDefaults confirms below.
    QCOMPARE(f.applied.size(), size_t(0));
    QCOMPARE(f.finished, std::vector<bool>{true});
    QVERIFY(f.atDefaults());

    // The page stays attached after OK: a later change to contrast is still announced once.
    f.child<QSpinBox>("spin_contrast")->setValue(5);
    QCOMPARE(f.applied.size(), size_t(1));
}

void TestSideBar::nothingIsAnnouncedWithoutAPage()
{
    Widget_Imgproc_SideBar bar;
    int count = 0;
    // A lambda with no parameters may connect to a signal that has parameters. It only counts
    // emissions.
    connect(&bar, &Widget_Imgproc_SideBar::applyToImage, [&count] { ++count; });
    // No setImage was called, so moving a control must not announce anything.
    bar.findChild<QSpinBox*>(QStringLiteral("spin_brightness"))->setValue(10);
    QCOMPARE(count, 0);
}

void TestSideBar::paintsAnOutlinedPanel()
{
    Widget_Imgproc_SideBar bar;
    // At 255 by 422, the pixels (0,0) and (254,421) are the outer corners.
    bar.resize(255, 422);
    const QImage picture = bar.grab().toImage();
    QCOMPARE(picture.pixelColor(0, 0), QColor(QStringLiteral("gray")));
    QCOMPARE(picture.pixelColor(254, 421), QColor(QStringLiteral("gray")));
    // Pixel (1,200) already shows the panel fill. This means the left outline is at most one pixel
    // wide.
    QCOMPARE(picture.pixelColor(1, 200), QColor(0xF0, 0xF0, 0xF0));
}

// The moc include below is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestSideBar)
#include "tst_sidebar.moc"
