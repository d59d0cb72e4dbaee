/*
 * Holds one row of price-change data in memory, either built empty and filled through setters or
 * built complete in one call. No setter checks its value or touches another field, so keeping the
 * old price, the new price and the dates consistent is up to the caller. The text and date getters
 * return references into the row, which must not be used after the row is gone.
 */
#pragma once

#include <QDateTime>
#include <QString>

// One row of the price-change list; not stored.
class TFiyatListItem {
public:
    // Numbers start at 0, flags at false, texts empty and both dates null.
    TFiyatListItem() = default;
    // The parameter order differs from the field order: aFiyatID comes before aBakiye and
    // aIslemTarihi before aZamTarihi. The two dates have the same type and int converts silently
    // to double, so swapped arguments still compile.
    TFiyatListItem(int aId, bool aDurum, const QString &aBarkod, const QString &aUrunAdi, int aFiyatID, double aBakiye,
                   double aFiyat, double aYeniFiyat, const QDateTime &aIslemTarihi, const QDateTime &aZamTarihi,
                   int aBasimAdedi, bool aAktarildi, const QString &aUrunGrubu, const QString &aFirma)
        : FId(aId), FDurum(aDurum), FBarkod(aBarkod), FUrunAdi(aUrunAdi), FBakiye(aBakiye), FFiyatID(aFiyatID),
          FFiyat(aFiyat), FYeniFiyat(aYeniFiyat), FZamTarihi(aZamTarihi), FIslemTarihi(aIslemTarihi),
          FBasimAdedi(aBasimAdedi), FAktarildi(aAktarildi), FUrunGrubu(aUrunGrubu), FFirma(aFirma)
    {
    }

    int Id() const { return FId; }
    void SetId(int aValue) { FId = aValue; }
    bool Durum() const { return FDurum; }
    void SetDurum(bool aValue) { FDurum = aValue; }
    const QString &Barkod() const { return FBarkod; }
    void SetBarkod(const QString &aValue) { FBarkod = aValue; }
    const QString &UrunAdi() const { return FUrunAdi; }
    void SetUrunAdi(const QString &aValue) { FUrunAdi = aValue; }
    double Bakiye() const { return FBakiye; }
    void SetBakiye(double aValue) { FBakiye = aValue; }
    int FiyatID() const { return FFiyatID; }
    void SetFiyatID(int aValue) { FFiyatID = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double YeniFiyat() const { return FYeniFiyat; }
    void SetYeniFiyat(double aValue) { FYeniFiyat = aValue; }
    const QDateTime &ZamTarihi() const { return FZamTarihi; }
    void SetZamTarihi(const QDateTime &aValue) { FZamTarihi = aValue; }
    const QDateTime &IslemTarihi() const { return FIslemTarihi; }
    void SetIslemTarihi(const QDateTime &aValue) { FIslemTarihi = aValue; }
    int BasimAdedi() const { return FBasimAdedi; }
    void SetBasimAdedi(int aValue) { FBasimAdedi = aValue; }
    bool Aktarildi() const { return FAktarildi; }
    void SetAktarildi(bool aValue) { FAktarildi = aValue; }
    const QString &UrunGrubu() const { return FUrunGrubu; }
    void SetUrunGrubu(const QString &aValue) { FUrunGrubu = aValue; }
    const QString &Firma() const { return FFirma; }
    void SetFirma(const QString &aValue) { FFirma = aValue; }

private:
    int FId = 0;
    bool FDurum = false;
    QString FBarkod;
    QString FUrunAdi;
    double FBakiye = 0;
    int FFiyatID = 0;
    double FFiyat = 0;
    double FYeniFiyat = 0;
    // A null QDateTime until set, unlike the invoice entities, which start from EmptyDateTime().
    QDateTime FZamTarihi;
    QDateTime FIslemTarihi;
    int FBasimAdedi = 0;
    bool FAktarildi = false;
    QString FUrunGrubu;
    QString FFirma;
};
