#pragma once

#include <QString>

// Salted one-way verifiers of user passwords, as stored in KULLANICI.SIFRE:
// "$pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
namespace PasswordVerifier {

// A new verifier of aSifre with a fresh random salt.
QString Create(const QString &aSifre);
// True when aStored is a verifier (and not an older row's plain password).
bool IsVerifier(const QString &aStored);
// True when aSifre matches the verifier aStored; false for anything that is not a verifier.
bool Matches(const QString &aSifre, const QString &aStored);

} // namespace PasswordVerifier
