// The administrator's view of the page cache: where it is, how much it
// holds, another folder for it, and clearing the pages the program left
// there (never while a scan runs).
#ifndef NY_DIALOG_CLRCACHE_H
#define NY_DIALOG_CLRCACHE_H

#include <QDialog>

#include <functional>

namespace Ui {
class Dialog_ClrCache;
}

class Dialog_ClrCache : public QDialog
{
    Q_OBJECT

public:
    // scanRunning: asked before clearing; a running scan writes into the
    // cache.
    Dialog_ClrCache(std::function<bool()> scanRunning, QWidget* parent);
    ~Dialog_ClrCache() override;

    // The folder below which scanned pages are cached (pageCachePath()).
    static QString getCachePath();

    void setInformation(const QString& path);

signals:
    // Cached pages were removed; the main window drops them from its list.
    void clearCache();

private slots:
    void on_btn_directory_clicked();
    void on_pbtn_ok_clicked();
    void on_pbtn_cancel_clicked();
    void on_btn_clr_clicked();

private:
    void reportClearOutcome(const QStringList& failed);

    Ui::Dialog_ClrCache* ui;
    std::function<bool()> m_scanRunning;
    QString m_cachePath;
};

#endif
