// The administrator password: its stored form in config.ini, the check of a
// typed password, and the installation's default password.
//
// A password is stored as a salted yescrypt digest ("$y$..."). Values of the
// earlier keyless transposition are still read, as clear text; they never
// contain '$', which tells the two apart.
#ifndef NY_ADMIN_PASSWORD_H
#define NY_ADMIN_PASSWORD_H

#include <QString>

namespace admin_password {

// A fresh salted digest of the password; empty when no digest could be made
// (the caller then must not store anything).
QString digest(const QString& password);

bool isDigest(const QString& value);

// The current password as the password check takes it: a digest as stored,
// a value of the earlier form as its clear text.
QString fromStored(const QString& stored);

// Whether the typed text is the current password (a digest or clear text),
// compared in constant time.
bool matches(const QString& typed, const QString& current);

// Key default_password of section [login] of the installation's settings
// file (first.cfg next to the executable): clear text or a digest. Empty
// when the file or the key is missing, which leaves no default password.
QString installationDefault(const QString& settingsFile);
QString installationDefault();

} // namespace admin_password

#endif
