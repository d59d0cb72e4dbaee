#pragma once

#include <QDate>
#include <QString>

// One read product code: a medicine pack's GS1 data-matrix split into its
// parts, or a plain barcode (Barkod alone). It is made once where the code
// is read (the scan reader, a line of a file) and handed on whole, so no
// later step splits the text again.
struct TKarekod {
    QString Metin;    // the code as read (a scan without what the scanner put before it)
    QString Barkod;   // the product barcode (the GTIN without its leading zero)
    QString SeriNo;
    QString PartiNo;
    QDate MiadTarihi; // Tools::EmptyDate() when the code carries none or it does not read

    bool IsEmpty() const { return Barkod.isEmpty() && SeriNo.isEmpty(); }

    // The text split as it stands (Tools::FetchBarcode; aOkumaTipi is a
    // TBarkodOkumaTipi ordinal). A blank text gives an empty record.
    static TKarekod Coz(const QString &aMetin, int aOkumaTipi = 0);
    // What a scanner typed into a field: cut to the code first
    // (Tools::KarekodTamponunuAyikla), then split; Metin is the cut text.
    static TKarekod Tampondan(const QString &aTampon, int aOkumaTipi = 0);
};
