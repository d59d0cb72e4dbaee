#pragma once

// The service menu's tools that pull reference data from the drug-
// information service with the data account: each asks first, fetches and
// applies in a worker behind the progress window (which can stop it: what
// was saved stays, as on an error), then says how it ended.

#include <QString>

class TVademecumAraclari {
public:
    static void FirmalariAl();
    static void AtcKodlariAl();
    // The diagnosis codes, also written to TeshisKodlariDosyasi().
    static void TanilariAl();
    // The products whose VAT rate is 1, written to StokKdvListesiDosyasi().
    static void StokKdvListesiDosyasiOlustur();
    // "3. …": every product's price, reimbursement, discount and VAT; a
    // product the pharmacy lacks is made when the user says so.
    static void FiyatGuncelle();
    // "4. …": the forward-dated prices; a missing product is made.
    static void IleriFiyatGuncelle();
    // "2. …": every product card's id at the service, equivalence, ATC and
    // SGK codes; a card the pharmacy lacks becomes a product.
    static void TumUrunleriGuncelle();
    // "5. …": prescription types with the coloured-prescription warnings,
    // names and firms; the J01 products end with the antibiotic warning.
    static void ReceteTuruEntegrasyonu();

    // In the program's data folder.
    static QString TeshisKodlariDosyasi();
    static QString StokKdvListesiDosyasi();
    // "[" + barcode right-aligned to 13 + "][" + VAT rate right-aligned to 2 + "]"
    static QString KdvSatiri(const QString &aBarkod, double aKdvOrani);
};
