#pragma once

#include "common/PaylasimMessageDto.h"
#include "data/RaporDto.h"
#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TSharingItemsService;

// A drug of Medula's used-drug list as the drug-query print window lists it.
struct TSGKIlacSorgulaYazdirDto {
    QString UrunAdi;
    QDate VerTarihi; // the drug may be given again from this day
    QDate RecTarihi; // a reported prescription for it may be entered from this day
    double Miktar = 0;
    QString KullanimDozu;
    QString RaporTeshis;
};

// Medula's list of a patient's drugs still in use ("Kullanılan İlaç
// Listesi", list "form1:tableExKisiIlacList"): its rows read from a page
// snapshot, the dates that follow from them and the message that tells a
// patient those dates.
class TIlacSorgu {
public:
    // The day from which a reported prescription may be entered for a drug
    // that may be given again on aVerTarihi: 15 days earlier. The one rule
    // for both readings of the list (one counted it in hours).
    static QDate RaporluReceteGirisTarihi(const QDate &aVerTarihi);

    // The last table whose header row has "Reçete No" and "İlaç Adı" in
    // columns 1 and 2; -1 when none.
    static int IlacTablosu(const TSayfaGoruntusu &aDoc);
    // The index of the page's first row in the ids of its cells: the hidden
    // pager value × 20 (0 when it is not a number).
    static int SayfaOfseti(const TSayfaGoruntusu &aDoc);
    // The next page's link of the list, empty on the last page.
    static QString SonrakiSayfaBaglantisi(const TSayfaGoruntusu &aDoc);
    // True on the used-drug page, in either written form of its title.
    static bool KullanilanIlacSayfasi(const TSayfaGoruntusu &aDoc);

    // The rows of a page for the used-drugs window: rows without a report
    // code are left out.
    static QList<TSGKIlacDto> KullanilanIlaclar(const TSayfaGoruntusu &aDoc);
    // The rows of a page for the drug-query print window, every data row.
    static QList<TSGKIlacSorgulaYazdirDto> SorgulaYazdirSatirlari(const TSayfaGoruntusu &aDoc);

    // The rows of a page for the drug end-date window, read as for the
    // print window; none (not an empty list) when the page has no drug table.
    static std::optional<QList<TIlacBitimListesiDto>> IlacBitimSatirlari(const TSayfaGoruntusu &aDoc);
    // The page's patient for both windows' headers: the name, and the
    // remembered identity number kept only while the page's number (before
    // its first "*") occurs in it.
    static QString HastaAdi(const TSayfaGoruntusu &aDoc);
    static QString HatirlananTc(const TSayfaGoruntusu &aDoc, const QString &aTc);

    // The WhatsApp text of the chosen rows.
    static TPaylasimMessageDto PaylasimMesaji(const QList<TSGKIlacSorgulaYazdirDto> &aSatirlar);
    // Queues the chosen rows for the patient's phone. The message that
    // stops it (sharing program not alive, nothing chosen, phone not
    // valid), empty when queued.
    static QString WhatsappPaylas(TSharingItemsService &aPaylasim, const QString &aHastaAdi, const QString &aTelefon,
                                  const QList<TSGKIlacSorgulaYazdirDto> &aSecilenler);
};
