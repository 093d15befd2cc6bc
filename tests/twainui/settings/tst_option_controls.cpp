// The table from option type and constraint to the controls of a row, the
// ranges the controls take, and the copy of a descriptor that outlives it.
#include "settings/option_controls.h"
#include "settings/option_info.h"
#include "settings/option_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace nytwainui;

// Registering OptionRowKind as a metatype lets it serve as a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(OptionRowKind)

namespace {

// Converts a real value to SANE 16.16 fixed point by scaling by 65536 and truncating toward zero,
// so 1.5 gives 98304 and -42.17 gives -2763653 rather than -2763653.12.
constexpr SANE_Word fixed(double value)
{
    return static_cast<SANE_Word>(value * 65536.0);
}

// Every field that decides a row is set here except type and constraint: a one-word size and both
// soft select and soft detect caps, so the probe counts as settable. Range, words and texts stay
// default until a test fills them.
OptionInfo option(SANE_Value_Type type, SANE_Constraint_Type constraint)
{
    OptionInfo info;
    info.name = "probe";
    info.type = type;
    info.size = sizeof(SANE_Word);
    info.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    info.constraintType = constraint;
    return info;
}

} // namespace

class OptionControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // SANE types and constraints go in as int columns and are cast back in the test slot. Pairs
    // that have no row, such as int with a string list or string with a range, must map to None.
    void rowKindByTypeAndConstraint_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("constraint");
        QTest::addColumn<OptionRowKind>("kind");
        QTest::newRow("bool") << int(SANE_TYPE_BOOL) << int(SANE_CONSTRAINT_NONE)
                              << OptionRowKind::CheckBox;
        QTest::newRow("int range")
            << int(SANE_TYPE_INT) << int(SANE_CONSTRAINT_RANGE) << OptionRowKind::IntRange;
        QTest::newRow("int none") << int(SANE_TYPE_INT) << int(SANE_CONSTRAINT_NONE)
                                  << OptionRowKind::IntSpin;
        QTest::newRow("int word list")
            << int(SANE_TYPE_INT) << int(SANE_CONSTRAINT_WORD_LIST) << OptionRowKind::WordList;
        QTest::newRow("int string list")
            << int(SANE_TYPE_INT) << int(SANE_CONSTRAINT_STRING_LIST) << OptionRowKind::None;
        QTest::newRow("fixed range")
            << int(SANE_TYPE_FIXED) << int(SANE_CONSTRAINT_RANGE) << OptionRowKind::FixedRange;
        QTest::newRow("fixed none")
            << int(SANE_TYPE_FIXED) << int(SANE_CONSTRAINT_NONE) << OptionRowKind::FixedSpin;
        QTest::newRow("fixed word list")
            << int(SANE_TYPE_FIXED) << int(SANE_CONSTRAINT_WORD_LIST) << OptionRowKind::WordList;
        QTest::newRow("string list") << int(SANE_TYPE_STRING) << int(SANE_CONSTRAINT_STRING_LIST)
                                     << OptionRowKind::StringList;
        QTest::newRow("string none")
            << int(SANE_TYPE_STRING) << int(SANE_CONSTRAINT_NONE) << OptionRowKind::LineEdit;
        QTest::newRow("string range")
            << int(SANE_TYPE_STRING) << int(SANE_CONSTRAINT_RANGE) << OptionRowKind::None;
        QTest::newRow("button") << int(SANE_TYPE_BUTTON) << int(SANE_CONSTRAINT_NONE)
                                << OptionRowKind::BackendButton;
        QTest::newRow("group") << int(SANE_TYPE_GROUP) << int(SANE_CONSTRAINT_NONE)
                               << OptionRowKind::Group;
        // 7 is not one of the listed SANE types, so the mapping must fall through to None.
        QTest::newRow("unknown type") << 7 << int(SANE_CONSTRAINT_NONE) << OptionRowKind::None;
    }

    void rowKindByTypeAndConstraint()
    {
        QFETCH(int, type);
        QFETCH(int, constraint);
        QFETCH(OptionRowKind, kind);
        const OptionInfo info = option(static_cast<SANE_Value_Type>(type),
                                       static_cast<SANE_Constraint_Type>(constraint));
        QCOMPARE(rowKindFor(info), kind);
    }

    // The range has quant 2, yet the spin box steps by 1. Only the bounds 4 and 192 carry over to
    // both controls.
    void intRangeRowSharesTheRange()
    {
        OptionInfo info = option(SANE_TYPE_INT, SANE_CONSTRAINT_RANGE);
        info.range = {4, 192, 2};
        const auto row = makeOptionRow(OptionRowKind::IntRange, 1, info);
        // Taking the field into a unique_ptr frees it and the controls under it when the test
        // returns.
        std::unique_ptr<QWidget> owner(row->field());
        // The controls list holds the slider first and the spin box last, which the front() and
        // back() casts below depend on.
        QCOMPARE(row->controls().size(), size_t(2));
        auto* slider = qobject_cast<QSlider*>(row->controls().front());
        auto* spin = qobject_cast<QSpinBox*>(row->controls().back());
        QVERIFY(slider != nullptr);
        QVERIFY(spin != nullptr);
        QCOMPARE(slider->minimum(), 4);
        QCOMPARE(slider->maximum(), 192);
        QCOMPARE(spin->minimum(), 4);
        QCOMPARE(spin->maximum(), 192);
        QCOMPARE(spin->singleStep(), 1);
        QVERIFY(slider->minimumWidth() >= 120);
        QVERIFY(spin->minimumWidth() >= 150);
        QVERIFY(row->field()->minimumWidth() >= 300);
    }

    // Sliders of fixed-point options count in hundredths, truncated.
    void fixedRangeRowCountsHundredths_data()
    {
        // min and max are real values, and sliderMin and sliderMax are the slider bounds expected
        // in hundredths.
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("sliderMin");
        QTest::addColumn<int>("sliderMax");
        QTest::newRow("millimetres") << 0.0 << 297.0 << 0 << 29700;
        // -42.17 becomes fixed -2763653. Times 100 over 65536 that is about -4216.99, and
        // truncation toward zero gives -4216, not -4217.
        QTest::newRow("negative") << -42.17 << 32767.5 << -4216 << 3276750;
        // 0.129 becomes fixed 8454, about 12.9 hundredths, so the slider starts at 12. Likewise
        // 1.999 ends at 199.
        QTest::newRow("fractions") << 0.129 << 1.999 << 12 << 199;
    }

    void fixedRangeRowCountsHundredths()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, sliderMin);
        QFETCH(int, sliderMax);
        OptionInfo info = option(SANE_TYPE_FIXED, SANE_CONSTRAINT_RANGE);
        // A quant of 0 means the range sets no step.
        info.range = {fixed(min), fixed(max), 0};
        const auto row = makeOptionRow(OptionRowKind::FixedRange, 1, info);
        std::unique_ptr<QWidget> owner(row->field());
        auto* slider = qobject_cast<QSlider*>(row->controls().front());
        auto* spin = qobject_cast<QDoubleSpinBox*>(row->controls().back());
        QVERIFY(slider != nullptr);
        QVERIFY(spin != nullptr);
        QCOMPARE(slider->minimum(), sliderMin);
        QCOMPARE(slider->maximum(), sliderMax);
        QCOMPARE(spin->decimals(), 2);
        // The double spin box shows two decimals and steps by 0.01. Its bounds are checked within
        // 0.01 because the fixed-point round trip loses precision.
        QCOMPARE(spin->singleStep(), 0.01);
        QVERIFY(qAbs(spin->minimum() - min) < 0.01);
        QVERIFY(qAbs(spin->maximum() - max) < 0.01);
    }

    // With no constraint, the field itself is the spin box, limited to 1..1000, and it is the
    // row's only control.
    void intWithoutConstraintTakesOneToThousand()
    {
        OptionInfo info = option(SANE_TYPE_INT, SANE_CONSTRAINT_NONE);
        const auto row = makeOptionRow(OptionRowKind::IntSpin, 1, info);
        std::unique_ptr<QWidget> owner(row->field());
        auto* spin = qobject_cast<QSpinBox*>(row->field());
        QVERIFY(spin != nullptr);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 1000);
        QCOMPARE(row->controls().size(), size_t(1));
    }

    void comboItemsFollowTheList()
    {
        // Word items keep list order and sign, without sorting, and are printed as plain decimals.
        OptionInfo words = option(SANE_TYPE_INT, SANE_CONSTRAINT_WORD_LIST);
        words.words = {100, 200, -3};
        QCOMPARE(comboItems(words), QStringList({"100", "200", "-3"}));
        QCOMPARE(comboValueKind(words), ComboInt);

        OptionInfo fixedWords = option(SANE_TYPE_FIXED, SANE_CONSTRAINT_WORD_LIST);
        // Fixed words are printed with two decimals, so fixed(0.5) shows as "0.50".
        fixedWords.words = {fixed(0.5), fixed(-12.25)};
        QCOMPARE(comboItems(fixedWords), QStringList({"0.50", "-12.25"}));
        QCOMPARE(comboValueKind(fixedWords), ComboFixed);

        OptionInfo texts = option(SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST);
        texts.texts = {"彩色", "Gray"};
        // String lists are checked through a built row, which confirms that UTF-8 item text
        // reaches the combo box unchanged.
        const auto row = makeOptionRow(OptionRowKind::StringList, 1, texts);
        std::unique_ptr<QWidget> owner(row->field());
        auto* combo = qobject_cast<QComboBox*>(row->field());
        QVERIFY(combo != nullptr);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString::fromUtf8("彩色"));
        QCOMPARE(comboValueKind(texts), ComboText);
    }

    void detectedTextIsReadOnly_data()
    {
        QTest::addColumn<int>("cap");
        QTest::addColumn<bool>("enabled");
        // A text field stays enabled when either select cap is set, whether soft or hardware. Soft
        // detect alone, even with the advanced cap, gives a disabled field.
        QTest::newRow("settable") << int(SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT) << true;
        QTest::newRow("detected only") << int(SANE_CAP_SOFT_DETECT) << false;
        QTest::newRow("detected, advanced")
            << int(SANE_CAP_SOFT_DETECT | SANE_CAP_ADVANCED) << false;
        QTest::newRow("hardware select")
            << int(SANE_CAP_HARD_SELECT | SANE_CAP_SOFT_DETECT) << true;
    }

    void detectedTextIsReadOnly()
    {
        QFETCH(int, cap);
        QFETCH(bool, enabled);
        OptionInfo info = option(SANE_TYPE_STRING, SANE_CONSTRAINT_NONE);
        info.cap = cap;
        const auto row = makeOptionRow(OptionRowKind::LineEdit, 1, info);
        std::unique_ptr<QWidget> owner(row->field());
        QVERIFY(qobject_cast<QLineEdit*>(row->field()) != nullptr);
        QCOMPARE(row->field()->isEnabled(), enabled);
    }

    // The copy keeps every list after the backend's descriptor is gone.
    void descriptorCopyOutlivesTheDescriptor()
    {
        // The backend-side buffers are owned here so that they can be freed before the copies are
        // compared.
        auto range = std::make_unique<SANE_Range>(SANE_Range{1, 20, 1});
        auto words = std::make_unique<SANE_Word[]>(3);
        words[0] = 2;
        words[1] = 150;
        words[2] = 300;
        // The strings live on the heap, so the pointers in list die with them when texts is reset.
        auto texts = std::make_unique<std::string[]>(2);
        texts[0] = "A4";
        texts[1] = "A5";
        // SANE string lists end with a null pointer.
        const SANE_String_Const list[] = {texts[0].c_str(), texts[1].c_str(), nullptr};

        SANE_Option_Descriptor desc{};
        desc.name = "resolution";
        desc.title = nullptr;
        desc.type = SANE_TYPE_INT;
        desc.constraint_type = SANE_CONSTRAINT_WORD_LIST;
        desc.constraint.word_list = words.get();
        // One descriptor is reused. Each from() call reads the constraint as it stands at that
        // moment, so the three infos get a word list, a range and a string list in turn.
        const OptionInfo wordInfo = OptionInfo::from(desc);
        desc.constraint_type = SANE_CONSTRAINT_RANGE;
        desc.constraint.range = range.get();
        const OptionInfo rangeInfo = OptionInfo::from(desc);
        desc.type = SANE_TYPE_STRING;
        desc.constraint_type = SANE_CONSTRAINT_STRING_LIST;
        desc.constraint.string_list = list;
        const OptionInfo textInfo = OptionInfo::from(desc);
        // Once these buffers are freed, every value below can only come from data that from()
        // copied.
        words.reset();
        range.reset();
        texts.reset();

        // The first word of a SANE word list is its count, 2 here, so the copy holds only 150 and
        // 300.
        QCOMPARE(wordInfo.words, std::vector<SANE_Word>({150, 300}));
        QCOMPARE(rangeInfo.range.max, 20);
        QCOMPARE(textInfo.texts, std::vector<std::string>({"A4", "A5"}));
        QCOMPARE(wordInfo.name, std::string("resolution"));
        // A null title is copied as an empty string.
        QVERIFY(wordInfo.title.empty());
    }

    void missingConstraintCountsAsNone()
    {
        SANE_Option_Descriptor desc{};
        desc.type = SANE_TYPE_FIXED;
        desc.constraint_type = SANE_CONSTRAINT_RANGE;
        desc.constraint.range = nullptr;
        // A range constraint whose range pointer is null is treated as no constraint, so a fixed
        // option gets a plain spin box instead of a range row.
        QCOMPARE(rowKindFor(OptionInfo::from(desc)), OptionRowKind::FixedSpin);
    }

    void bufferSizes()
    {
        OptionInfo info = option(SANE_TYPE_INT, SANE_CONSTRAINT_NONE);
        info.size = 0;
        // A size of 0 still gives a buffer of one 4-byte word, while 24 is kept as given.
        QCOMPARE(info.wordBufferSize(), size_t(4));
        info.size = 24;
        QCOMPARE(info.wordBufferSize(), size_t(24));
        info.size = 64;
        // Text buffers are 132 bytes for size 64, and a negative size falls back to 4.
        QCOMPARE(info.textBufferSize(), size_t(132));
        info.size = -5;
        QCOMPARE(info.textBufferSize(), size_t(4));
    }

    void fixedConversionsTruncate()
    {
        // fixed(12.345) is 809041, or 1234.5 hundredths, which truncates to 1234. fixed(-0.019) is
        // -1245, or about -1.9, which truncates toward zero to -1.
        QCOMPARE(fixedToHundredths(fixed(12.345)), 1234);
        QCOMPARE(fixedToHundredths(fixed(-0.019)), -1);
        QCOMPARE(doubleToFixed(1.5), 98304);
        // 98304 is exactly 1.5 times 65536, so both directions are exact.
        QCOMPARE(fixedToDouble(98304), 1.5);
    }
};

// QTEST_MAIN supplies main() and runs every slot. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(OptionControlsTest)
#include "tst_option_controls.moc"
