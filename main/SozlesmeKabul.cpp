/*
 * Keeps the acceptance of the agreement as one small file under the data path: KabulEt writes it,
 * and KabulEdildi checks that it is there without reading its content.
 */
#include "main/SozlesmeKabul.h"

#include "common/ApplicationExceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SozlesmeKabul {

QString KayitDosyasi(const QString &aDataPath) { return QDir(aDataPath).filePath(QStringLiteral("Info/sozlesme.kabul")); }

bool KabulEdildi(const QString &aDataPath) { return QFileInfo(KayitDosyasi(aDataPath)).isFile(); }

void KabulEt(const QString &aDataPath, const QString &aKullanici)
{
    const QString file = KayitDosyasi(aDataPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    const QByteArray text = (QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + aKullanici + u'\n').toUtf8();
    // QSaveFile writes to a temporary file and commit() puts it in place, so a failed or short
    // write leaves no half-written record that KabulEdildi would take for an acceptance.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
        throw Exception(QStringLiteral("Sözleşmenin kabulü kaydedilemedi: %1").arg(file));
    // Every user of the computer reads it (the data folder is the group's).
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup);
}

} // namespace SozlesmeKabul
