#pragma once

#include <QString>

// The end-user agreement of an installed program: shown on the first start
// on a computer and accepted once for it (every user of that computer), the
// acceptance kept in the program's data folder, "Info/sozlesme.kabul".
namespace SozlesmeKabul {

QString KayitDosyasi(const QString &aDataPath);
bool KabulEdildi(const QString &aDataPath);
// Records the acceptance (date and user) all at once; raises Exception when
// it cannot be written.
void KabulEt(const QString &aDataPath, const QString &aKullanici);

} // namespace SozlesmeKabul
