#pragma once

// Turns one private-insurer claim into the prescription engine's import
// record. Numbers and dates are read in the services' fixed forms (digits
// with one "." or "," before the decimals; "dd.mm.yyyy" with any separator
// between the parts), whatever the workstation's regional settings; any
// other text raises with a Turkish message naming the field and the text,
// so the caller can skip that claim.

#include "prescription/ReceteDto.h"
#include "sgk/OzelSigortaDownloader.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TOzelSigortaParser {
public:
    // Replace the list by one record built from the claim.
    void LoadAndParseReceteList(const PaiIts::clsReturnGetRecipe &aTalep);
    void LoadAndParseReceteListMC(const MediClaim::clsReturnGetRecipe &aTalep);
    void LoadAndParse(const TOzelSigortaTalebi &aTalep);
    QList<TReceteDto> &GetReceteAll() { return FInternalreceteler; }
    // Pack codes of the last claim that named no barcode and serial.
    const QStringList &Uyarilar() const { return FUyarilar; }

    static double Sayi(const QString &aMetin, const QString &aAlan);
    static QDate Tarih(const QString &aMetin, const QString &aAlan);

    static inline const QString MajistralBarkod = QStringLiteral("5500000000000");

private:
    QList<TReceteDto> FInternalreceteler;
    QStringList FUyarilar;
};
