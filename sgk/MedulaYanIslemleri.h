#pragma once

#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the Medula screen's side actions: the information sheet's
// rows, the equivalents chosen on Medula's equivalent page, the toggle of
// the used-drug list's reported-prescription column, the control mark and
// the retail hand-over of a suggested product.
class TStokService;

class TMedulaYanIslemleri {
public:
    // "Ç" working, "E" retired, "D" other insured; empty otherwise.
    static QString HastaTipiHarfi(TRecHastaTipi aTip);
    // One row per drug of the prescription, with the prescription's figures,
    // as the information sheet and label designs read them (aAdi: "Bilgi
    // Fişi" or "Bilgi Etiketi").
    static TRaporVeriSeti BilgiFisiVeriSeti(const TReceteDto &aRecete, const QString &aAdi);

    // The equivalent page's choices, one entry per drug row of the page:
    // the given drug's barcode, then "~" and each prescribed drug's barcode
    // ticked on it. Nothing when the page lacks its three tables or a table
    // holds more than 99 rows.
    static QStringList EsdegerSecimleri(const TSayfaGoruntusu &aDoc);
    // The equivalent page's tables are there and one of them has more than
    // 99 rows: no choice is read from it.
    static bool EsdegerListesiCokUzun(const TSayfaGoruntusu &aDoc);
    // The row of the equivalent list whose barcode is one of aBarkodlar:
    // its box "f:tableExHastayaVerilenIlacList:<c>:checkbox3" and the
    // barcode; empty when none (or not that page).
    struct TEsdegerSatiri {
        QString Kutu;
        QString Barkod;
    };
    static TEsdegerSatiri EsdegerSatiri(const TSayfaGoruntusu &aDoc, const QStringList &aBarkodlar);
    // The equivalent's confirmation: eOnayla when its row (by aBarkod) is
    // ticked on the list, eBekle while the list shows it unticked, eBitti
    // when the page no longer shows the equivalent list.
    enum TEsdegerOnayi { eBekle, eOnayla, eBitti };
    static TEsdegerOnayi EsdegerOnayi(const TSayfaGoruntusu &aDoc, const QString &aBarkod);

    // One cell of the used-drug list's dose column with what it shows.
    struct THucreDegisikligi {
        QString Id;
        QString Metin;
        QString Renk;
    };
    // Switching the column on: each row's reported-prescription entry date
    // (report rows only, others empty) in "#800000", and the cells' texts
    // to keep in aEskiMetinler. Switching off: the kept texts back in
    // "#000000". Empty without the list's header cell.
    static QList<THucreDegisikligi> RaporluGirisSutunu(const TSayfaGoruntusu &aDoc, bool aAc,
                                                        QStringList &aEskiMetinler);
    // The header's text after the toggle and the button's caption.
    static QString RaporluGirisBasligi(bool aAc);
    static QString RaporluGirisDugmesi(bool aAc);

    // The usage labels of the prescription's drugs: each with its product
    // (by any of its ten barcodes; none without a barcode) and that
    // product's usage text and drug-information id, ticked.
    static TTarifEtiketiDto TarifEtiketi(const TReceteDto &aRecete, TStokService &aStoklar);
    // The new control state the button's caption asks for.
    static bool KontrolEdilecek(const QString &aDugmeBasligi);
    // Why the coloured-prescription query cannot log in: the pharmacy's ITS
    // user name or password (trimmed) missing; empty when both are there.
    static QString RenkliReceteGirisEngeli(const QString &aKullaniciAdi, const QString &aSifre);
    // The retail sale's product list of one suggested product: "<barcode>=1".
    static QString PerakendeUrunListesi(const QString &aBarkod);
};
