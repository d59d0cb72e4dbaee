#pragma once

#include <QString>
#include <QStringList>

// Values that belong to one installation rather than to the program: read
// from "kalmora-deployment.ini" beside the program file when present (or the
// file named by the environment variable KALMORA_DEPLOYMENT), then from the
// installation's "/etc/kalmora/kalmora-deployment.ini" (or the file named by
// KALMORA_INSTALLATION_DEPLOYMENT), else the shipped values compiled in as a
// resource.
namespace DeploymentSettings {

// Password of the dedicated instance's login and the default password of
// the connection settings: the installation's (DefaultInstancePassword of a
// settings file), else the secret of InstanceSecretFile(), made on first
// use. The program carries no password of its own.
QString DefaultInstancePassword();
// "<DataFolder>/instance-password": 32 random letters and digits, 0600, the
// user's own (a file others may read is not used).
QString InstanceSecretFile();
// Machine-wide data folder (local cluster, backups, scripts); no trailing slash.
QString DataFolder();
// The key file that protects stored secrets: per machine, or per user when
// the setting begins with "~/" (the installed package's).
QString MachineKeyFile();

// One value of group "Database"; empty when no source has it.
QString Value(const QString &key);

// A value with the file that gave it (":/…" for the built-in values; empty
// when no source has it).
struct TSourcedValue {
    QString Value;
    QString File;
};
TSourcedValue Lookup(const QString &key);
// The settings files in use, in the order they are read.
QStringList Files();

// Empty when the settings files in use are safe for root's programs (the
// updater, the cluster set-up); else the Turkish reason: a file others may
// write (they could pin a key of their own), or an installation file that
// everyone may read (it holds the database password).
QString UnsafeFileProblem();

} // namespace DeploymentSettings
