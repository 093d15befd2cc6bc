/*
 * Builds the upgrade offer: the installed version is read into a fixed buffer and compared with
 * the offered entry, and the label and button are set from that order. The button records the
 * offered version text and accepts.
 */
#include "dialog_upgrade.h"
#include "ui_dialog_upgrade.h"

#include "VersionDll.h"

namespace {

constexpr uint32_t kVersionCapacity = 64;

QString textOf(const char* utf8)
{
    // Maps a null field of the entry to an empty string.
    return QString::fromUtf8(utf8 != nullptr ? utf8 : "");
}

} // namespace

// The installed version is read and compared without looking at either
// result: a version that cannot be read shows as empty, and the comparison
// alone decides whether the button is offered.
Dialog_upgrade::Dialog_upgrade(VersionDll* versionDll, NyVersionInfo* offered, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_upgrade), m_versionDll(versionDll), m_versionInfo(offered)
{
    ui->setupUi(this);
    setWindowTitle(tr("upgrade online"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    char buffer[kVersionCapacity] = {};
    m_versionDll->GetCurrVersion("Scanner", "Pelmor", buffer, kVersionCapacity);
    // Forced termination keeps fromUtf8 within the buffer even when all 64 bytes come back filled.
    buffer[kVersionCapacity - 1] = '\0';
    const QString current = QString::fromUtf8(buffer);
    // Starts at 0, so a comparison that fails without writing it, as with an unbound service,
    // shows the current version as the latest.
    int32_t order = 0;
    m_versionDll->CompareVersion(buffer, m_versionInfo->version, &order);

    if (order < 0) {
        const QString offeredVersion = textOf(m_versionInfo->version);
        const QString contents = textOf(m_versionInfo->contents);
        QString text = tr("Discover the new version : ") + offeredVersion +
                       tr(" ,the current version is : ") + current;
        if (!contents.isEmpty()) {
            text +=
                QStringLiteral("\n\n") + tr("upgrade contents: \n") + contents + QLatin1Char('\n');
        }
        ui->label_detectResult->setText(text);
        ui->pbtn_upgrade->show();
    } else {
        ui->label_detectResult->setText(
            tr("The current version is the latest!  The current version number is : ") + current);
        ui->pbtn_upgrade->hide();
    }
}

Dialog_upgrade::~Dialog_upgrade()
{
    delete ui;
}

void Dialog_upgrade::on_pbtn_upgrade_clicked()
{
    m_versionNum = textOf(m_versionInfo->version);
    accept();
}
