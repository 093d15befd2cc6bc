// Construction of the settings dialog, its option rows and their refresh.
#include "ny_settingdialog.h"
#include "option_names.h"
#include "ui_ny_settingdialog.h"

#include "settings/option_controls.h"
#include "settings/option_rows.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include "langkit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cstring>

using namespace nytwainui;

// Stamped by addOptionRow on every combo box, with comboValueKind of its option.
const char ny_settingdialog::property_combox_data_type_[] = "combox_value_type";

namespace {

// initUi adds the scheme panel's overflow. A panel minimum of 235 gives 740 + 40 = 780; a panel of
// 180 gives 740.
constexpr int kDialogWidth = 740;
// The form's scheme panel; a language whose panel needs more widens the
// dialog by as much, so that the option rows keep their room.
constexpr int kSchemePanelWidth = 195;
// The tool button and its row; a language whose button text needs more
// widens both by as much.
constexpr int kToolRowMaxWidth = 200;
// A button wanting 170 gets 170, and its row's maximum becomes 200 + 170 - 150 = 220.
constexpr int kToolButtonWidth = 150;

bool isOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&name](const char* candidate) { return name == candidate; });
}

// The four area-edge rows are hidden in every refresh and are left out of the page width.
bool isAreaEdge(const std::string& name)
{
    return isOneOf(
        name, {optname::kAreaLeft, optname::kAreaTop, optname::kAreaRight, optname::kAreaBottom});
}

} // namespace

// m_driverDefaults is made before initUi because the option reads store each default into it.
// m_openOptions and m_openToneCurve are copied after initUi, so they hold what the device reported
// when the dialog opened.
ny_settingdialog::ny_settingdialog(void* device, const SANEAPI* api, bool withScan,
                                   const char* deviceName, gb::scanner_cfg* store,
                                   ui_result_func onResult, QWidget* parent)
    : ReportingDialog(std::move(onResult), parent), ui(new Ui::ny_settingdialog),
      m_device(device, api), m_withScan(withScan),
      m_deviceName(deviceName != nullptr ? deviceName : ""), m_store(store)
{
    // The dialog deletes itself when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setIcon();

    if (m_store != nullptr) {
        // Opening the device again replaces the library's store while this
        // dialog may still save into it.
        m_store->add_ref();
        m_curScheme = m_store->get_scheme(nullptr);
        // With no current scheme, the user-default scheme is looked up by name instead.
        if (m_curScheme == nullptr) {
            m_curScheme = m_store->get_scheme(gb::scanner_cfg::user_default_scheme_name().c_str());
        }
    }
    if (m_curScheme != nullptr) {
        m_curScheme->begin_setting(false);
    }

    // The identity curve gives m_toneCurve a defined value before the device's gamma table is read
    // into it.
    m_toneCurve = tone_curve_block::identity();

    m_driverDefaults = new gb::sane_config_schm();
    initUi();
    m_openOptions = m_options;
    m_openToneCurve = m_toneCurve;

    // Connected only after initUi, so signals emitted while the UI is being built never reach
    // on_current_scheme_changed.
    connect(m_schemeCombo, &QComboBox::currentTextChanged, this,
            &ny_settingdialog::on_current_scheme_changed);
}

void ny_settingdialog::setIcon()
{
    setWindowIcon(QIcon(":logo/image_rsc/logo/Pelmor_logo.ico"));
}

void ny_settingdialog::initUi()
{
    update_opt_value_from_driver();
    createUI();
    setWindowTitle(QString::fromUtf8(m_deviceName.c_str()));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Only the height is kept; the width grows when the scheme panel needs more than
    // kSchemePanelWidth.
    resize(kDialogWidth + std::max(0, ui->groupBox_scheme->minimumWidth() - kSchemePanelWidth),
           height());
}

// ---- option re-read ----

void ny_settingdialog::update_opt_value_from_driver()
{
    // Both lists are rebuilt from scratch: option n lives at m_options[n - 1], and m_optionIndex
    // lists the options that could be described.
    m_options.clear();
    m_optionIndex.clear();
    m_device.getBlock(OPT_ID_GAMMA_TABLE, m_toneCurve.data());

    const int count = m_device.optionCount();
    // Option 0 is SANE's option count, so reading starts at 1.
    for (int n = 1; n < count; ++n) {
        OptionInfo info;
        if (!m_device.describe(n, info)) {
            // The empty slot keeps later options at index n - 1; this option is left out of
            // m_optionIndex.
            m_options.emplace_back();
            continue;
        }
        switch (info.type) {
        case SANE_TYPE_BOOL:
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED:
            readWordOption(n, info);
            break;
        case SANE_TYPE_STRING:
            readTextOption(n, info);
            break;
        default:
            // Groups, buttons and other valueless types are kept with no value, so createUI can
            // still turn them into pages and buttons.
            m_options.push_back({true, info, 0, QString()});
            break;
        }
        m_optionIndex.push_back(n);
    }
}

void ny_settingdialog::readWordOption(int n, const OptionInfo& info)
{
    SANE_Int changed = 0;
    SANE_Word value = 0;
    // The status is ignored, so value stays 0 when the read fails.
    m_device.getWord(n, info, value, SANE_ACTION_GET_VALUE, &changed);
    m_options.push_back({true, info, value, QString()});

    // A backend without defaults leaves the value read above in place.
    SANE_Word byDefault = value;
    if (m_device.getWord(n, info, byDefault, SANE_ACTION_GET_DEFAULT_VALUE) != SANE_STATUS_GOOD) {
        byDefault = value;
    }
    // The default is stored as the raw bytes of the word.
    m_driverDefaults->set_default_value(
        n, info.name.c_str(), reinterpret_cast<const char*>(&byDefault), sizeof byDefault);
}

void ny_settingdialog::readTextOption(int n, const OptionInfo& info)
{
    SANE_Int changed = 0;
    std::string text;
    m_device.getText(n, info, text, SANE_ACTION_GET_VALUE, &changed);
    // The shown text goes through from_default_language, while the stored default goes through
    // to_default_language; the stored length is strlen of that result, without the NUL.
    m_options.push_back(
        {true, info, 0, QString::fromUtf8(from_default_language(text.c_str(), nullptr))});

    std::string byDefault = text;
    if (m_device.getText(n, info, byDefault, SANE_ACTION_GET_DEFAULT_VALUE) != SANE_STATUS_GOOD) {
        byDefault = text;
    }
    const char* stored = to_default_language(byDefault.c_str(), nullptr);
    m_driverDefaults->set_default_value(n, info.name.c_str(), stored, std::strlen(stored));
}

// ---- control building ----

ny_settingdialog::Page ny_settingdialog::newPage(const QString& title)
{
    // The title waits in the area's window title until addPage uses it as the tab text.
    Page page;
    page.area = new QScrollArea;
    page.area->setWidgetResizable(true);
    page.area->setAlignment(Qt::AlignCenter);
    page.area->setWindowTitle(title);
    auto* content = new QWidget;
    page.form = new QFormLayout(content);
    page.area->setWidget(content);
    return page;
}

void ny_settingdialog::addPage(const Page& page)
{
    // The page scrolls down, never sideways, whichever rows show and however
    // long the device's language makes its titles.
    const QMargins margins = page.form->contentsMargins();
    // For example, margins 9 and 9, label 120, spacing 6, field 200, frame 1 and scroll bar 15
    // give 9 + 120 + 6 + 200 + 9 + 2 + 15 = 361. A negative spacing counts as 0.
    page.area->setMinimumWidth(margins.left() + page.labelWidth +
                               std::max(0, page.form->horizontalSpacing()) + page.fieldWidth +
                               margins.right() + 2 * page.area->frameWidth() +
                               page.area->verticalScrollBar()->sizeHint().width());
    ui->tabWidget->addTab(page.area, page.area->windowTitle());
}

void ny_settingdialog::createUI()
{
    ui->setupUi(this);
    // Set after setupUi: the button's setText there replaces any shortcut with
    // the text's mnemonic, and the key stays out of the translations.
    ui->pushButton_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // The Scan button shows only when the dialog was opened with scanning.
    ui->pushButton_scan->setVisible(m_withScan);
    connect(ui->pushButton_about, &QPushButton::clicked, this,
            &ny_settingdialog::slot_buttonAboutClicked);
    connect(ui->pushButton_scan, &QPushButton::clicked, this,
            &ny_settingdialog::slot_buttonScanClicked);
    connect(ui->pushButton_ok, &QPushButton::clicked, this,
            &ny_settingdialog::slot_buttonOkClicked);
    connect(ui->pushButton_cancel, &QPushButton::clicked, this,
            &ny_settingdialog::slot_buttonCancelClicked);
    create_scheme_management_ui(ui->verticalLayout_scheme);

    Page page = newPage(QString());
    bool firstGroup = true;
    for (size_t index = 0; index < m_options.size(); ++index) {
        const OptionEntry& option = m_options[index];
        if (!option.present) {
            continue;
        }
        const int n = static_cast<int>(index) + 1;
        const QString title = QString::fromUtf8(option.info.title.c_str());
        switch (rowKindFor(option.info)) {
        case OptionRowKind::Group:
            // Rows before the first group join the first page, which then takes that group's
            // title. Each later group closes the page being filled and opens a new one.
            if (firstGroup) {
                page.area->setWindowTitle(title);
                firstGroup = false;
            } else {
                addPage(page);
                page = newPage(title);
            }
            break;
        case OptionRowKind::BackendButton:
            addBackendButton(n, option.info);
            break;
        case OptionRowKind::None:
            break;
        default:
            addOptionRow(n, option, page);
            break;
        }
        // Runs for every present option whatever its row kind, so the named-option ids are set
        // even for options that get no row.
        rememberNamedOption(n, option);
    }

    ui->horizontalLayout_buttons->removeWidget(ui->pushButton_about);
    // Backend buttons were each inserted at position 0; moving About there last puts it first.
    ui->horizontalLayout_buttons->insertWidget(0, ui->pushButton_about, 0, Qt::AlignRight);
    // Rereads every option and refreshes the rows built above, setting values and hidden state
    // before the last page is measured.
    updateUIStatus();
    // The last page is added here because no following group closes it.
    addPage(page);
}

void ny_settingdialog::addOptionRow(int n, const OptionEntry& option, Page& page)
{
    const OptionRowKind kind = rowKindFor(option.info);
    std::unique_ptr<OptionRow> row = makeOptionRow(kind, n, option.info);
    const QString tip = QString::fromUtf8(option.info.desc.c_str());
    for (QWidget* control : row->controls()) {
        control->setToolTip(tip);
        if (qobject_cast<QComboBox*>(control) != nullptr) {
            control->setProperty(property_combox_data_type_, comboValueKind(option.info));
        }
    }
    // Wheel events on these three sliders are swallowed by eventFilter, so scrolling the page
    // cannot change them.
    if (auto* slider = qobject_cast<QSlider*>(row->controls().front())) {
        if (isOneOf(option.info.name,
                    {optname::kThreshold, optname::kAntiNoiseLevel, optname::kMargin})) {
            slider->installEventFilter(this);
        }
    }
    QWidget* field = row->field();
    if (option.info.name == optname::kDirection) {
        // When this field is a combo box, a mouse press on it clears m_suppressSpeedWarning in
        // eventFilter.
        field->installEventFilter(this);
    }

    auto* label = new QLabel(QString::fromUtf8(option.info.title.c_str()) + " : ");
    const bool customArea = option.info.name == optname::kCustomArea;
    // The custom-area and custom-gamma check boxes get a tool button beside them; the row's field
    // becomes the container holding both.
    if (kind == OptionRowKind::CheckBox &&
        (customArea || option.info.name == optname::kCustomGamma)) {
        auto* tools = new QWidget;
        auto* layout = new QHBoxLayout(tools);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new QPushButton(customArea ? tr("regional crop") : tr("custom tone curve"));
        const int buttonWidth = std::max(kToolButtonWidth, button->sizeHint().width());
        button->setFixedWidth(buttonWidth);
        tools->setMaximumWidth(kToolRowMaxWidth + buttonWidth - kToolButtonWidth);
        button->setAutoDefault(false);
        layout->addWidget(field);
        layout->addWidget(button);
        field = tools;
        if (customArea) {
            m_scanAreaButton = button;
            connect(button, &QPushButton::clicked, this, &ny_settingdialog::slot_cutButtonClicked);
        } else {
            m_toneCurveButton = button;
            connect(button, &QPushButton::clicked, this,
                    &ny_settingdialog::slot_gammaButtonClicked);
        }
    }
    page.form->addRow(label, field);
    // Area-edge rows stay out of the widths because refreshRow always hides them.
    if (!isAreaEdge(option.info.name)) {
        page.labelWidth = std::max(page.labelWidth, label->sizeHint().width());
        page.fieldWidth =
            std::max({page.fieldWidth, field->minimumSizeHint().width(), field->minimumWidth()});
    }
    OptionRow* edits = row.get();
    // m_rows owns the row; the lambda keeps only a raw pointer to it.
    connect(edits, &OptionRow::edited, this,
            [this, edits](const OptionValue& value) { applyRowEdit(*edits, value); });
    // An earlier row stored under the same n is replaced.
    m_rows[n] = {std::move(row), label, field};
}

void ny_settingdialog::addBackendButton(int n, const OptionInfo& info)
{
    auto* button = new QPushButton(QString::fromUtf8(info.title.c_str()));
    button->setToolTip(QString::fromUtf8(info.desc.c_str()));
    // slot_pushButtonClicked tells the buttons apart by this option id.
    button->setProperty(kControlsIdProperty, n);
    button->setAutoDefault(false);
    ui->horizontalLayout_buttons->insertWidget(0, button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, &ny_settingdialog::slot_pushButtonClicked);
}

void ny_settingdialog::rememberNamedOption(int n, const OptionEntry& option)
{
    const std::string& name = option.info.name;
    // Every word is converted as fixed-point, but the result is used only for the area edges. The
    // resolution is kept as the raw word.
    const double value = fixedToDouble(option.word);
    if (name == optname::kResolution) {
        m_resolutionOption = n;
        m_dpi = option.word;
    } else if (name == optname::kPaper) {
        m_paperOption = n;
        m_paperName = option.text;
    } else if (name == optname::kAreaLeft) {
        m_areaOptions[0] = n;
        m_area[0] = value;
    } else if (name == optname::kAreaTop) {
        m_areaOptions[1] = n;
        m_area[1] = value;
    } else if (name == optname::kAreaRight) {
        m_areaOptions[2] = n;
        m_area[2] = value;
    } else if (name == optname::kAreaBottom) {
        m_areaOptions[3] = n;
        m_area[3] = value;
    } else if (name == optname::kColourMode) {
        m_colorModeOption = n;
        m_colorMode = option.text;
    }
}

// ---- refresh ----

void ny_settingdialog::updateUIStatus()
{
    // Options are reread first, so the rows show the device's state after any change it made to
    // other options.
    update_opt_value_from_driver();
    const int count = m_device.optionCount();
    // Options without a row (groups, buttons, None kinds, missing slots) return early in
    // refreshRow.
    for (int n = 1; n < count; ++n) {
        refreshRow(n);
    }
}

void ny_settingdialog::refreshRow(int n)
{
    const auto row = m_rows.find(n);
    const OptionEntry* option = entry(n);
    if (row == m_rows.end() || option == nullptr) {
        return;
    }
    // Area edges are always hidden; any other row is hidden when its option is inactive.
    const bool hidden = isAreaEdge(option->info.name) || option->info.isInactive();
    refresh_control_value(n);
    row->second.label->setHidden(hidden);
    row->second.field->setHidden(hidden);
    if (option->info.name == optname::kCustomArea && m_scanAreaButton != nullptr) {
        m_scanAreaButton->setHidden(hidden);
    }
}

void ny_settingdialog::refresh_control_value(int n)
{
    const auto row = m_rows.find(n);
    const OptionEntry* option = entry(n);
    if (row == m_rows.end() || option == nullptr) {
        return;
    }
    row->second.option->show(option->info, {option->word, option->text});

    const std::string& name = option->info.name;
    if (option->info.type == SANE_TYPE_BOOL) {
        // Every bool option passes through noteSwitch, which tracks multi-output and enables the
        // two tool buttons.
        noteSwitch(name, option->word != 0);
    } else if ((name == optname::kMultiOutputType && m_multiOutput) ||
               (name == optname::kColourMode && !m_multiOutput)) {
        m_colorMode = option->text;
    }
}

void ny_settingdialog::noteSwitch(const std::string& name, bool on)
{
    if (name == optname::kMultiOutput) {
        m_multiOutput = on;
    } else if (name == optname::kCustomGamma && m_toneCurveButton != nullptr) {
        m_toneCurveButton->setEnabled(on);
    } else if (name == optname::kCustomArea && m_scanAreaButton != nullptr) {
        m_scanAreaButton->setEnabled(on);
    }
}

// ---- lookups ----

std::vector<QWidget*> ny_settingdialog::find_control(int n) const
{
    const auto row = m_rows.find(n);
    return row != m_rows.end() ? row->second.option->controls() : std::vector<QWidget*>();
}

const ny_settingdialog::OptionEntry* ny_settingdialog::entry(int n) const
{
    // n is 1-based: 0, negatives or anything past the list give nullptr. With 40 entries, n = 40
    // reads index 39.
    if (n < 1 || static_cast<size_t>(n) > m_options.size()) {
        return nullptr;
    }
    const OptionEntry& option = m_options[static_cast<size_t>(n) - 1];
    return option.present ? &option : nullptr;
}

const OptionInfo* ny_settingdialog::find_option_description(const std::string& name, int* id) const
{
    // Only described options are searched, and the first name match wins.
    for (int n : m_optionIndex) {
        const OptionEntry* option = entry(n);
        if (option != nullptr && option->info.name == name) {
            if (id != nullptr) {
                *id = n;
            }
            return &option->info;
        }
    }
    return nullptr;
}

QString ny_settingdialog::find_current_scheme_menu(int* index) const
{
    if (index != nullptr) {
        const int current = m_schemeCombo->currentIndex();
        *index = current >= 0 && current < m_schemeCombo->count() ? current : -1;
    }
    return m_schemeCombo->currentText();
}

bool ny_settingdialog::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<QSlider*>(watched) != nullptr && event->type() == QEvent::Wheel) {
        // The wheel event is consumed, so the slider never sees it.
        return true;
    }
    if (qobject_cast<QComboBox*>(watched) != nullptr && event->type() == QEvent::MouseButtonPress) {
        m_suppressSpeedWarning = false;
    }
    // Every other event goes on to the default handling.
    return QDialog::eventFilter(watched, event);
}
