#pragma once

// Header only: the program-block tests of this folder start the whole program
// on a fresh machine of their own.

#include "common/Hook.h"
#include "data/AppManager.h"
#include "db/connection/DBConnection.h"
#include "main/GirisIsleri.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace kalmora::test {

// A fresh machine in aDir for the program block: the deployment settings with
// the data folder (the local cluster's server user must reach it), the
// connection settings file, the Medula pipe's socket folder, a local drive.
// The jobs at login (backups, outside services, questions) are emptied: they
// have tests of their own, for as long as aKancalar lives; those named in
// aKeep run as in the program. False when a file could not be written.
inline bool UseFreshMachine(const QTemporaryDir &aDir, THookRegistrations &aKancalar, const QStringList &aKeep = {})
{
    for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar()) {
        if (aKeep.contains(t.Ad))
            continue;
        aKancalar << TGirisIsleri::Register(t.Ad, {});
        aKancalar << TGirisIsleri::RegisterArkaPlan(t.Ad, {});
    }
    if (!aDir.isValid() || ::chmod(QFile::encodeName(aDir.path()).constData(), 0755) != 0)
        return false;
    QFile ini(aDir.filePath(QStringLiteral("deployment.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(aDir.filePath(QStringLiteral("data"))).toUtf8());
    ini.close();
    qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(aDir.path())); // the Medula pipe's socket
    TDBConnection::SetConfigurationFileName(aDir.filePath(QStringLiteral("kalmora.json")));
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    return true;
}

} // namespace kalmora::test
