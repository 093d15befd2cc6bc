// What the service tests share: files of a given size, the log folder, and
// a stand-in for the desktop's handler of local files.
#ifndef NY_TEST_SERVICE_FIXTURE_H
#define NY_TEST_SERVICE_FIXTURE_H

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace service_fixture {

// Writes bytes 'x' into path, making its folders; empty when it fails.
QString writeFile(const QString& path, int bytes);

// The diagnostic logger's folder.
QString logFolder();

// Takes the local files that the program hands to the desktop while it
// lives.
class DesktopRecorder : public QObject
{
    Q_OBJECT

public:
    DesktopRecorder();
    ~DesktopRecorder() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};

} // namespace service_fixture

#endif
