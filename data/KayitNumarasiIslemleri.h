#pragma once

#include "data/KayitNumarasiService.h"

#include <QString>

// Record numbers of a series (KAYIT_NUMARASI) drawn through the caller's
// service, so that they share its object manager and transaction.
//
// Callers draw with Generate when a record is started, save the record (its
// number is unique), draw once more and retry once on a duplicate, and call
// IncSeed after the save. Inside a transaction Generate locks the series row
// until that transaction ends, so a workstation that draws, saves and calls
// IncSeed in one transaction never hands out a number another one is using.

// The next number of the series; nothing is written. Raises Exception
// "Kayıt Numarası Anahtarı Bulunamadı!" for an unknown key.
QString Generate(TKayitNumarasiService &aService, const QString &aAnahtar);
// Adds 1 to the series' last number in one atomic statement; an unknown key
// does nothing.
void IncSeed(TKayitNumarasiService &aService, const QString &aAnahtar);
// A series row advanced for the caller's transaction and the number it
// gave; Id 0 for an unknown key (nothing written then).
struct TKilitliKayitNumarasi {
    int Id = 0;
    QString Numara;
};
// Takes the series' next number: adds 1 to its last number and returns the
// number in one statement. Inside a transaction the row stays locked until
// it ends, and a rollback gives the number back.
TKilitliKayitNumarasi GenerateAndIncSeed(TKayitNumarasiService &aService, const QString &aAnahtar);
// The number text: prefix, zero fill up to the total length (never cut), number.
QString KayitNumarasiMetni(const QString &aOnEk, int aToplamUzunluk, bool aSifirlaDoldur, int aNumara);
