#pragma once

// The neutral record of one UBL-TR invoice: what the issued-invoice and the
// sale-invoice services know of a document, before any XML. The writer
// (UblYazici.h) works out every total from the lines, so a record cannot
// carry totals that disagree with its lines.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

struct TUblKimlik {
    QString Sema; // schemeID: "VKN", "TCKN", "MERSISNO", …
    QString Deger;
};

struct TUblAdres {
    QString Sokak;
    QString Ilce;
    QString Il;
    QString PostaKodu;
};

struct TUblTaraf {
    QString WebSitesi;
    QList<TUblKimlik> Kimlikler; // the first is always written
    QString Ad;                  // cac:PartyName, left out when blank
    TUblAdres Adres;
    QString VergiDairesi;
    QString Telefon;
    QString Faks;
    QString EPosta;
    bool Kisi = false; // a person: cac:Person with the names below
    QString KisiAdi;
    QString KisiSoyadi;
};

struct TUblReferans {
    QString ID;
    QDate Tarih;
    QString TipKodu;  // cbc:DocumentTypeCode
    QString Tip;      // cbc:DocumentType
    QString Aciklama; // cbc:DocumentDescription
};

// The e-signature frame that one integrator fills in.
struct TUblImza {
    QString ID; // VKN or TCKN
    TUblKimlik Imzalayan;
    TUblAdres Adres;
    QString Uri;
};

// A discount of a line (or of the document): cbc:Amount off cbc:BaseAmount.
struct TUblIndirim {
    double Tutar = 0;
    double Matrah = 0;
    QString Neden;
    // The rate (percent) as the document states it, written as rate ÷ 100;
    // below 0 the writer gives the amount's share of its base.
    double Oran = -1;
};

struct TUblSatir {
    QString Ad;
    double Miktar = 1;
    QString Birim = QStringLiteral("C62");
    double BirimFiyat = 0; // VAT-exclusive unit price
    double KdvOrani = 0;
    // The line's tax subtotal states its rate (cbc:Percent); a line whose
    // VAT is of mixed or unstated rate leaves it out, KdvOrani then only
    // groups the document's totals.
    bool OranYazilir = true;
    // The VAT of the line when the stored amounts give it; otherwise the
    // writer works it out from the base and the rate.
    bool KdvVerildi = false;
    double KdvTutar = 0;
    // The base after the discounts: Miktar × BirimFiyat − Σ discounts unless
    // the stored amounts give it (institution lines built from totals).
    bool MatrahVerildi = false;
    double Matrah = 0;
    QList<TUblIndirim> Indirimler;
    QString Not;
};

enum class TUblProfil { TemelFatura, TicariFatura, EArsivFatura };

struct TUblBelge {
    TUblProfil Profil = TUblProfil::TemelFatura;
    QString TipKodu = QStringLiteral("SATIS"); // cbc:InvoiceTypeCode
    QString No;
    QString Uuid;
    QDate Tarih;
    QTime Saat;
    QStringList Notlar;
    QString MaliyetMerkezi; // cbc:AccountingCost
    bool DonemVar = false;
    QDate DonemBaslangic;
    QDate DonemBitis;
    // Billed invoices of a return (cac:BillingReference).
    QList<TUblReferans> IadeFaturalari;
    QList<TUblReferans> EkReferanslar; // after the template's reference
    QList<TUblReferans> SonReferanslar; // after the template's reference and the others ("SendingType")
    bool ImzaVar = false;
    TUblImza Imza;
    TUblTaraf Satici;
    TUblTaraf Alici;
    bool KamuAlicisi = false;
    TUblTaraf KamuTaraf; // cac:BuyerCustomerParty
    QString Iban;
    // Discounts of the whole document: they lower the amount without VAT
    // (cbc:AllowanceTotalAmount), not the lines or their VAT.
    QList<TUblIndirim> BelgeIndirimleri;
    QList<TUblSatir> Satirlar;
    // The document's rounding (cbc:PayableRoundingAmount), added to the
    // amount with VAT to give the payable; either sign.
    double Yuvarlama = 0;
    // The 0 % subtotals' exemption (GİB's list).
    QString MuafiyetKodu = QStringLiteral("351");
    QString MuafiyetNedeni = QStringLiteral("KDV - İstisna Olmayan Diğer");
    // What the services hold as the amount to pay; the pre-send check stops a
    // document whose lines do not come to it within 0.01.
    bool OdenecekVerildi = false;
    double Odenecek = 0;
};

// The totals that the writer works out from a record (also for the checks).
struct TUblVergiGrubu {
    double Oran = 0;
    double Matrah = 0;
    double Vergi = 0;
};

struct TUblToplamlar {
    QList<double> SatirMatrahlari;
    QList<double> SatirVergileri;
    QList<TUblVergiGrubu> Gruplar; // in the order of first appearance
    double SatirToplami = 0;       // LineExtensionAmount
    double Indirim = 0;            // AllowanceTotalAmount (document level)
    double VergiHaric = 0;
    double Vergi = 0;
    double VergiDahil = 0;
    double Yuvarlama = 0;          // PayableRoundingAmount
    double Odenecek = 0;
};
