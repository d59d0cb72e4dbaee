#pragma once

// The chamber's prescription distribution (tevzi) service: SOAP RPC/encoded
// on the common carrier, envelopes in ISO-8859-1 (other characters as
// character references). Three credentials go with every call: the
// pharmacy's registration number and password (pharmacy parameters EID and
// TPassword) and the automation vendor's password, a program setting kept
// protected ("TevziOtomasyonSifresi"); the address ("TevziAdres") must be
// https, since those passwords travel in every envelope.

#include "data/TevziTipService.h"

#include <QDate>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

class TRecete;

struct TTevziAyarlari {
    QString Adres;
    QString OtomasyonSifresi;
    QList<QSslCertificate> Guvenilen; // beside the system's (a local stand-in's)
    int ZamanAsimiMs = 60000;
    // The endpoint from the service description (the address with "?wsdl",
    // service "TvzOtomasyon", port "TvzOtomasyonPort") in place of the plain
    // address; the description must point to its own server.
    bool HizmetTanimi = false;

    static TTevziAyarlari FromProgramSettings();
    // Empty when usable; else the Turkish reason.
    QString AdresHatasi() const;
};

// What a send needs of a prescription.
struct TTevziRecete {
    QDate AlisTarihi;
    QString IslemNo;
    QString HastaTC, HastaAdi;
    QString TesisKodu;
    QString DoktorSicil, DoktorAdi; // empty without a doctor
    struct TSatir {
        QString Barkod; // the product's first barcode
        double Miktar = 0;
        double KurumFiyat = 0;
    };
    std::vector<TSatir> Satirlar;

    static TTevziRecete From(TRecete &aRecete);
};

class TTevziUploader {
public:
    explicit TTevziUploader(TTevziAyarlari aAyarlar);

    QString KullaniciAdi;     // EID
    QString KullaniciSifresi; // TPassword
    int TevziTipID = 0;
    QString TevziFirma;

    // The service's types in its order (negative ids skipped); nothing and
    // the service's text in aMessage when it did not answer "OK".
    std::optional<std::vector<TTevziTipDto>> GetTevziTip(QString &aMessage);
    bool UploadReceteTevzi(const TTevziRecete &aRecete, QString &aDurum);
    bool DeleteReceteTevzi(const QString &aIslemNo, QString &aMessage);
    // Whether the service takes a prescription of type aReceteTipi dated
    // aReceteTarihi: its Durum ("OK" when it does) and Aciklama.
    struct TKontrolSonucu {
        QString Durum, Aciklama;
    };
    TKontrolSonucu ReceteKontrol(int aReceteTipi, const QString &aReceteTarihi);

    // The envelopes, as posted.
    QByteArray ReceteTipleriZarfi() const;
    QByteArray ReceteEkleZarfi(const TTevziRecete &aRecete) const;
    QByteArray ReceteSilZarfi(const QString &aIslemNo) const;
    QByteArray ReceteKontrolZarfi(int aReceteTipi, const QString &aReceteTarihi) const;
    // The endpoint the calls go to (the description asked when set so).
    QUrl Adres() const;
    // "barcode,quantity;..." with "." as the decimal point, and the total
    // of the lines of barcode 5500000000000 as "0.00".
    static QString Ilaclar(const TTevziRecete &aRecete);
    static QString Toplam(const TTevziRecete &aRecete);

private:
    TTevziAyarlari FAyarlar;
};

namespace TevziTipleri {
// The pharmacy definitions' refresh: the types are fetched first, then the
// stored ones replaced in one transaction; a failed fetch or save leaves
// the stored types as they were. Raises with the service's text.
void Yenile(TTevziUploader &aUploader, TTevziTipService &aService);
} // namespace TevziTipleri
