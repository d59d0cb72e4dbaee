/*
 * Keeps a downloaded wholesaler invoice together with its raw XML and a lazy link to the purchase
 * invoice made from it. Map registers the fields with the ORM, and the accessors pass values
 * through unchecked. Only the link's accessors live in the source file, where the linked class is
 * fully known.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A forward declaration is enough for the pointers and the lazy link here, and spares including
// files the whole invoice header.
class TFatura;

// A wholesaler e-invoice downloaded for import. FIRMA_ID is the wholesaler's ordinal in
// TCalisilacakEczaDepo, not an account id: the account comes from EFATURA_DEPO.
class TEFatura : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TEFatura> &m);

    int RowVersion() const { return FRowVersion; }
    QString FisNo() const { return FFisNo; }
    void SetFisNo(const QString &aValue) { FFisNo = aValue; }
    QString Firma() const { return FFirma; }
    void SetFirma(const QString &aValue) { FFirma = aValue; }
    TCalisilacakEczaDepo FirmaID() const { return FFirmaID; }
    // Takes the wholesaler's enumeration value; passing an account id cast to this type would
    // point to the wrong wholesaler.
    void SetFirmaID(TCalisilacakEczaDepo aValue) { FFirmaID = aValue; }
    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    QString GLNNo() const { return FGLNNo; }
    void SetGLNNo(const QString &aValue) { FGLNNo = aValue; }
    // Goes through the lazy holder's Get, unlike the plain getters around it, and returns a raw
    // pointer.
    TFatura *Fatura() const;
    void SetFatura(TFatura *aValue);
    double KalemSayisi() const { return FKalemSayisi; }
    void SetKalemSayisi(double aValue) { FKalemSayisi = aValue; }
    double IskontoTutar() const { return FIskontoTutar; }
    void SetIskontoTutar(double aValue) { FIskontoTutar = aValue; }
    double KDVTutar() const { return FKDVTutar; }
    void SetKDVTutar(double aValue) { FKDVTutar = aValue; }
    double GenelTutar() const { return FGenelTutar; }
    void SetGenelTutar(double aValue) { FGenelTutar = aValue; }
    QString FaturaTipi() const { return FFaturaTipi; }
    void SetFaturaTipi(const QString &aValue) { FFaturaTipi = aValue; }
    bool FaturaIptal() const { return FFaturaIptal; }
    void SetFaturaIptal(bool aValue) { FFaturaIptal = aValue; }
    QByteArray FatXml() const { return FFatXml; }
    void SetFatXml(const QByteArray &aValue) { FFatXml = aValue; }
    bool Silindi() const { return FSilindi; }
    // Only sets a flag on the entity; the row and its XML are not removed by it.
    void SetSilindi(bool aValue) { FSilindi = aValue; }

private:
    int FRowVersion = 0;
    QString FFisNo;
    QString FFirma;
    // Ordinal 0 is just the starting value, so set the wholesaler before relying on it.
    TCalisilacakEczaDepo FFirmaID = TCalisilacakEczaDepo(0);
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FGLNNo;
    kalmora::orm::Lazy<TFatura> FFatura;
    double FKalemSayisi = 0;
    double FIskontoTutar = 0;
    double FKDVTutar = 0;
    double FGenelTutar = 0;
    QString FFaturaTipi;
    bool FFaturaIptal = false;
    QByteArray FFatXml;
    bool FSilindi = false;
};
