/*
 * Lists backend names and, on OK, loads the chosen library and binds its SANE entry points. Only
 * when both succeed are the name, library and table stored and the dialog accepted. A failure
 * shows a message and keeps the dialog open for another choice, and cancel leaves the answers at
 * their initial values.
 */
#include "dialog_source_select.h"
#include "ui_dialog_source_select.h"

#include "choice/sane_entry_points.h"

#include <QMessageBox>

Dialog_Source_Select::Dialog_Source_Select(const Sources& sources, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_Source_Select), m_sources(sources)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    for (const auto& source : m_sources) {
        ui->listWidget->addItem(QString::fromStdString(source.first));
    }
    if (ui->listWidget->count() > 0) {
        ui->listWidget->setCurrentRow(0);
    }
}

Dialog_Source_Select::~Dialog_Source_Select() = default;

void Dialog_Source_Select::GetSaneAPI(SANEAPI* api) const
{
    // A null api is ignored. Before an accepted OK, the table copied out is the value-initialised
    // one.
    if (api != nullptr) {
        *api = m_saneApi;
    }
}

NyDll Dialog_Source_Select::loadLibrary(const std::string& path)
{
    NyDll library = nullptr;
    char fileName[260] = {};
    // The library is tried first by the name NyBase_GetFileName gives for the path, then by the
    // path as given; null when both fail.
    if (NyBase_GetFileName(path.c_str(), fileName, sizeof(fileName)) == NYBASE_ERR_OK &&
        NyBase_CreateDll(fileName, &library) == NYBASE_ERR_OK) {
        return library;
    }
    if (NyBase_CreateDll(path.c_str(), &library) == NYBASE_ERR_OK) {
        return library;
    }
    return nullptr;
}

void Dialog_Source_Select::on_pushButton_OK_clicked()
{
    const int row = ui->listWidget->currentRow();
    // Without a current row, OK does nothing and the dialog stays open.
    if (row < 0 || static_cast<size_t>(row) >= m_sources.size()) {
        return;
    }
    const auto& source = m_sources[row];

    NyDll library = loadLibrary(source.second);
    if (library == nullptr) {
        QMessageBox::information(this, tr("tips"), tr("Load library failed"), QMessageBox::Ok);
        return;
    }
    SANEAPI api{};
    // The backend name is also the prefix of its symbols.
    if (FindFunctions(library, source.first.c_str(), &api) != NYBASE_ERR_OK) {
        // The library is released here, since only an accepted dialog hands it over to the caller.
        NyBase_DestroyDll(library);
        QMessageBox::information(this, tr("tips"), tr("Find function failed"), QMessageBox::Ok);
        return;
    }
    m_manuName = source.first;
    m_dll = library;
    m_saneApi = api;
    accept();
}

void Dialog_Source_Select::on_pushButton_Cancel_clicked()
{
    reject();
}
