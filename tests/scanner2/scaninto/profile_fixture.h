// config.ini of the test's private home, read and written as text.
#ifndef NY_TEST_PROFILE_FIXTURE_H
#define NY_TEST_PROFILE_FIXTURE_H

#include <QString>

namespace profile_fixture {

QString configFile();
// Removes the whole configuration folder: a fresh profile.
void reset();
QString text();
void write(const QString& text);
// The lines of one section, its header excluded; empty when missing.
QString section(const QString& name);

} // namespace profile_fixture

#endif
