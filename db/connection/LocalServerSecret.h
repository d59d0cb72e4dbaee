#pragma once

#include <QString>
#include <optional>

class MachineProtection;

// The superuser password of the local cluster: random, made once when the
// cluster is created, and kept only here, in the machine's protected form
// (a file beside the cluster folder that only its owner may read). The
// program needs it to finish a set-up that stopped half-way.
class TLocalServerSecret {
public:
    // "<cluster folder>.secret"
    static QString FileName(const QString &clusterFolder);
    // A new random password, stored (replacing an older one) before it is returned.
    static QString Create(const QString &clusterFolder, const MachineProtection &protection);
    // The stored password; nullopt when there is none. Raises Exception when
    // the file is there but cannot be read or opened.
    static std::optional<QString> Load(const QString &clusterFolder, const MachineProtection &protection);
};
