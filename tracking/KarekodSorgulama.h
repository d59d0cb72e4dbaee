#pragma once

// What a scanned medicine pack is: its parts, its state at drug tracking
// and every movement of its serial in the pharmacy's own records.

#include "common/ApplicationConsts.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class TSeriMiad;
class TSeriMiadService;
class TStokHareket;
struct TITSIslemleriDto;

// A stakeholder of a pack as the drug-tracking portal names it.
struct TPaydas {
    QString KurumAdi;
    QString GLNNo;
    QString Sehir;
    QString Email;
    QString Telefon;
    bool operator==(const TPaydas &) const = default;
};

// One row of the query screen: a pack asked at drug tracking, or one
// movement of its serial in the pharmacy's records.
struct TKarekodSorgulaDto {
    QString TransientId;
    int Id = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QString UrunAdi;
    QDateTime MiadTarihi;
    // Drug tracking's answer, or "Evet"/"Hayır" (notified) for a movement.
    QString ITSDurum;
    int StokFisId = -1;
    int StokHareketId = -1;
    TStokFisTipi FisTipi = sftHepsi;
    TTakasTipi TakasTipi = ttHepsi; // of a swap's movement
    QString Islemyeri;
    QDate IslemTarihi;
    QString IslemIzah;
    bool IsSelected = false;
    int SeriMiadHareketId = 0;
    QString IslemTipi; // "Giriş" / "Çıkış"
    // The pack's owner and the second stakeholder from the portal's ownership query.
    TPaydas Sahip;
    TPaydas Ikinci;
};

namespace KarekodSorgulama {

// The pack of a scanned or typed code (noise before it cut); nothing when
// neither a barcode nor a serial reads from it.
std::optional<TKarekodSorgulaDto> Ayristir(const QString &aMetin);

// A product verification request with one pack a row, in row order.
std::unique_ptr<TITSIslemleriDto> DogrulamaIstegi(const std::vector<const TKarekodSorgulaDto *> &aSatirlar);
// Drug tracking's answers into the rows with the same barcode and serial.
// The request's failure text when it failed as a whole (rows unchanged).
QString DogrulamaSonucunuYaz(const TITSIslemleriDto &aIstek, const std::vector<TKarekodSorgulaDto *> &aSatirlar);

// Every movement of the serial, in the service's order, named after the
// document it belongs to.
std::vector<TKarekodSorgulaDto> Hareketler(TSeriMiadService &aServis, const TSeriMiad &aSeri, const QString &aUrunAdi);
// The movement's description by its document's kind and counterparty.
QString IslemIzahi(const TStokHareket &aHareket);

// --- the portal's ownership query ---------------------------------------------

// The pages of the ownership query, told by their text.
enum class TSahiplikSayfasi { Giris, Sonuc, Sorgu, Diger };
TSahiplikSayfasi SahiplikSayfasi(const QString &aHtml);
// The first page: the pharmacy's product-query address, else the portal's
// public query page; empty when neither is an address.
QUrl SahiplikAdresi(const QString &aUrunSorgulama, const QString &aPortalAdresi);
// Credentials go only into an https page of the query's own host and port.
bool SahiplikGirisiUygun(const QUrl &aSayfa, const QUrl &aBaslangic);
// The 14-digit GTIN the portal asks for: a barcode not starting with "0" gets one.
QString PortalGtin(const QString &aBarkod);
// The owner's cell: its first line names it and carries its GLN from the
// first "86"; then city, e-mail and phone.
TPaydas SahipOku(const QString &aMetin);
// The second stakeholder's cell: the name before the GLN in parentheses.
TPaydas IkinciPaydasOku(const QString &aMetin);
// The result page's three cells (owner, or sender and receiver) into the
// rows of the asked pack; false when no row is that pack.
bool SahiplikYaz(std::vector<TKarekodSorgulaDto> &aSatirlar, const QString &aGtin, const QString &aSeriNo,
                 const QStringList &aHucreler);
// The page scripts: the login form (its own address checked again in the
// page: only https on aBaslangic's host and port), the query form, the
// result's cells as a JSON array of three texts. Each login and query
// script answers true when it submitted its form.
QString SahiplikGirisBetigi(const QUrl &aBaslangic, const QString &aKullanici, const QString &aSifre);
QString SahiplikSorguBetigi(const QString &aGtin, const QString &aSeriNo);
QString SahiplikSonucBetigi();
QStringList SahiplikHucreleri(const QString &aCevap);

} // namespace KarekodSorgulama
