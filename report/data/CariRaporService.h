#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "report/data/RaporSorgu.h"

#include <QDate>
#include <QList>
#include <QString>

// Who is asked for by the product campaign list: the period of the sale
// (an invalid date leaves its end open), the product and card ranges by id
// (texts, empty = open; a bound is the name of the product or card it
// names), the ticked manufacturers and product groups (empty = all) and the
// patient ids of a caller ("12,15,"; when given, the card range and the
// period do not apply).
struct TUrunKampanyaFiltresi {
    QDate BaslangicTarihi;
    QDate BitisTarihi;
    QString BaslangicStok;
    QString BitisStok;
    QString BaslangicCariId;
    QString BitisCariId;
    QList<int> Firma;
    QList<int> UrunGrubu;
    QString InitialHastaIdList;
};

// The account reports' queries the stock report screens use.
class TCariRaporService {
public:
    // The buyers of the products on retail and prescription sales, each
    // once, ordered by title. Rows: HesapUnvani, Telefon (the card's mobile
    // number), Telefon1 (a patient's second mobile number), HiddenCariId,
    // HiddenCariGrubuId.
    static TRaporSorgu GetUrunKampanyaListesiSorgusu(const TUrunKampanyaFiltresi &aFiltre);
    TRaporVeriSeti GetUrunKampanyaListesi(const TUrunKampanyaFiltresi &aFiltre);
    // "12,15," → 12, 15; whatever is not a whole number is left out.
    static QList<int> IdListesi(const QString &aMetin);

    // The address labels: every account (0), institution (1) or doctor (2,
    // first name and surname), ordered by the title; any other kind as 0.
    // Rows: HiddenCariGrubuId, HiddenCariId, HesapUnvani, Telefon1,
    // Telefon2, Adres, Postakodu, Il, Ilce.
    static TRaporSorgu GetEtiketBasimListesiSorgusu(int aEtiketTipi);
    TRaporVeriSeti GetEtiketBasimListesi(int aEtiketTipi);
};
