#pragma once

#include "common/ApplicationExceptions.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The key file cannot be used (missing where a protected value needs it,
// open to others, damaged, another computer's): the message names the file.
class EMachineKey : public Exception {
public:
    using Exception::Exception;
};

// Protection of secrets stored on this computer (the connection password):
// AES-256-GCM under a random key kept in a per-machine key file that only its
// owner may read. The key is created on first use. A protected text carries a
// fixed prefix, so a plain value of an older file is told apart from it.
class MachineProtection {
public:
    explicit MachineProtection(const QString &keyFile);
    // The key file named by the deployment settings.
    MachineProtection();

    // "KMP1:" followed by Base64 of nonce, cipher text and tag.
    QString Protect(const QString &plain) const;
    // The plain text of a protected value; nullopt when the text is not in
    // the protected form. Raises EMachineKey when it is, but cannot be opened
    // (another computer's key, damaged text, missing or unreadable key file).
    std::optional<QString> Unprotect(const QString &text) const;

    static bool IsProtected(const QString &text);
    const QString &KeyFile() const { return m_keyFile; }

private:
    QByteArray LoadOrCreateKey() const;
    QByteArray ReadKey() const;

    QString m_keyFile;
};
