#pragma once

// The service's work as the program's windows and hooks need it: each
// exchange in a worker with a connection of its own (behind the long-job
// window), or asynchronously; the program's windows never wait on the wire.

#include "druginfo/VademecumService.h"
#include "prescription/UrunOneri.h"
#include "stock/IlacBilgisi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace VademecumIsleri {

// The installation's settings; without an API address the service's
// commands are not offered.
TVademecumAyarlari Ayarlar();
bool Kullanilabilir();

// Runs aIs with a pharmacy-account client on a worker's connection behind
// the long-job window; what it raises reaches the caller.
void IsteCalistir(const QString &aBaslik, const std::function<void(TVademecumService &, kalmora::orm::ObjectManager &)> &aIs);

// The product page of a product card: its first barcode searched, the
// service's id written on the card with TStokService::SetVademecumId.
IlacBilgisi::TCevap IlacBilgisiSorgula(int aStokId);

// The suggestions of a product: searched by barcode first when its id at
// the service is not known; an expired token is renewed once. Completes on
// the calling thread.
void UrunOneriIste(int aVademecumId, const QString &aBarkod, UrunOneri::TCevapla aCevapla);

// A saved prescription's suggestions and LABA/SABA notes in one chain: the
// drugs without an id at the service are searched by barcode, the last
// first (a found id is kept on the local product), then the suggestions are
// asked once; an expired token is renewed once per chain. Completes once,
// on the calling thread.
void ReceteOneriIste(const UrunOneri::TReceteIstegi &aIstek, UrunOneri::TReceteCevapla aCevapla);

// The service's report page of a prescription's drug (in a worker): the
// product's id and SGK code (searched when the card lacks them, then kept
// on it), with the prescription's diagnoses.
IlacBilgisi::TRaporCevabi IlacRaporuSorgula(const QString &aBarkod, const QStringList &aTeshisKodlari);

// One product of an interaction check.
struct TEtkilesimUrunu {
    int StokId = 0;
    int VademecumId = 0;
    QString UrunAdi;
};

struct TEtkilesimIstegi {
    QList<TEtkilesimUrunu> Urunler;
    QString HastaOzellikleri, Semptomlar, Besinler, Hastaliklar;
    QList<int> Onemler;
};

struct TEtkilesimSonucu {
    QString Html;                  // the result page, or the page naming the failure
    bool Basarili = false;
    QList<int> BilinmeyenSatirlar; // rows of products the service does not know
    QList<int> VademecumIdler;     // the service's id of each row (0 unknown)
};

// Products without an id at the service are searched by their first
// barcode (the id kept on the card), then the check runs; every failure
// gives the error page, never "nothing found".
TEtkilesimSonucu EtkilesimSorgula(const TEtkilesimIstegi &aIstek);

// "[{"id":1},{"id":2}]" of the ids; empty for none.
QString IdJson(const QList<int> &aIdler);

} // namespace VademecumIsleri

class TStokService;

namespace VademecumIsleri {

// One row of the suggestion screen.
struct TOneriSatiri {
    int Id = 0;          // the pharmacy's product of the suggestion
    QString UrunAdi;     // the product the suggestion is for
    QString OneriUrunAdi;
    QString Bilgi;
    double Fiyat = 0;    // the sale price in force, 0 without one
    double Mevcut = 0;
    QString Barkod;
};

// The rows of the suggestions: a suggested product the catalogue lacks is
// made (group "İTRİYAT", not a medicine) and saved once per barcode. A
// failure stops there, raising; the rows made so far are in aSatirlar.
void OneriSatirlari(TStokService &aStoklar, const QList<UrunOneri::TOneri> &aOneriler, QList<TOneriSatiri> &aSatirlar);

} // namespace VademecumIsleri

namespace VademecumIsleri {

// The pharmacy's identity as the registration sends it.
struct TEczaneKaydi {
    QString GLN, EczaneAdi, EczaciAdi, EczaciSoyadi, EPosta, Telefon1, Telefon2, Adres;
};

// The first empty required field's message ("GLN No Boş Geçilemez!", ...), else empty.
QString KayitHatasi(const TEczaneKaydi &aKayit);
// The phones sent: digits only, the leading digit dropped; phone 2 only
// when it holds a digit.
QStringList KayitTelefonlari(const QString &aTelefon1, const QString &aTelefon2);

// Registers the pharmacy with the registration account (in a worker); on
// success the new account and its end date are stored in the pharmacy
// parameters (the password protected) and the program's copy reloaded.
// A refusal comes back in Error with nothing stored.
TEczEkleJsonDto EczaneKaydet(const TEczaneKaydi &aKayit);

} // namespace VademecumIsleri

struct TTarifEtiketiDto;
struct TRaporVeriSeti;
class TEczaneParametreleri;

namespace VademecumIsleri {

// The usage texts of a label set's drugs from the service (in a worker):
// a drug without the service's id is searched by its product's first
// barcode (the id kept on the card and the line); each line takes
// "Aciklama", "IlacZamani" and "Uyari" of its label. What could not be
// found is said in aUyarilar ("Vademecum Uyarı" notifications); the array
// sent is returned ("[]" when no line has an id).
QString TarifEtiketleriniAl(TTarifEtiketiDto &aEtiket, int aLanguage, QStringList &aUyarilar);

// The print datasets of the label set: "Urunler" (the ticked lines), "Üst Bilgi".
QList<TRaporVeriSeti> TarifVeriSetleri(const TTarifEtiketiDto &aEtiket);

} // namespace VademecumIsleri
