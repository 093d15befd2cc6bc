// Makes files in a folder impossible to remove for the test's own thread:
// the folder loses its write permission and, when the test runs as root,
// the thread gives up the capabilities that pass over file permissions
// until the guard ends.
#ifndef NY_TEST_UNREMOVABLE_H
#define NY_TEST_UNREMOVABLE_H

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class Unremovable
{
public:
    explicit Unremovable(const QString& folder) : m_folder(folder)
    {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_saved = ::syscall(SYS_capget, &m_header, m_data) == 0;
        if (m_saved) {
            __user_cap_data_struct reduced[2] = {m_data[0], m_data[1]};
            reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
            ::syscall(SYS_capset, &m_header, reduced);
        }
    }
    ~Unremovable()
    {
        if (m_saved) {
            ::syscall(SYS_capset, &m_header, m_data);
        }
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;

private:
    QString m_folder;
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_data[2]{};
    bool m_saved = false;
};

#endif
