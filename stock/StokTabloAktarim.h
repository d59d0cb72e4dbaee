#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kalmora::orm {
class Connection;
}
class TProgramParametreleri;

// The service menu's spreadsheet imports into the product cards: the first
// sheet from its second row, one row a transaction, so an error stops the
// import with the rows before it saved. Blocking; the caller runs it in a
// worker thread on that thread's connection.
class TStokTabloAktarim {
public:
    // The group every imported product is put in (made when missing: drugs, VAT 10, profit 20).
    static inline const QString BeseriIlacGrubu = QStringLiteral("BEŞERİ İLAÇ");

    struct TSonuc {
        int Guncellenen = 0;    // found products saved
        int Eklenen = 0;        // products made from a row
        QStringList Okunamayan; // "Satır n (barkod): ..." for values left unread
    };
    // Before each row: (rows of the sheet, the row's number on the sheet,
    // its barcode); false stops the import (EAbort) with the rows before saved.
    using TIlerleme = std::function<bool(int aToplam, int aSatir, const QString &aBarkod)>;

    // aParametreler: the profit bands for the prices; empty: read on aConnection.
    explicit TStokTabloAktarim(kalmora::orm::Connection &aConnection,
                               std::shared_ptr<const TProgramParametreleri> aParametreler = {});

    // Column A barcode, B name. A product found by the barcode in any of its
    // slots takes the group with its stock type, profit and VAT rates and the
    // drug calculation; from a file whose name holds "aktif" its barcode
    // becomes the first one (the former first takes its slot). Any other
    // file leaves the barcodes as they are. A barcode no product has makes a
    // new active product of the group.
    TSonuc UrunleriAl(const QString &aDosya, const TIlerleme &aIlerleme = {});
    // Column A barcode, L name, AI price, AK price date. A found product gets
    // the group and the price as its sale price from that date; a missing
    // one is made as above, without a price. A row whose price or date
    // cannot be read keeps its product's prices (listed in Okunamayan).
    TSonuc FiyatVeUrunGrubuGuncelle(const QString &aDosya, const TIlerleme &aIlerleme = {});
    // Column B barcode, E VAT rate (0 to 100): a found product takes the rate;
    // unknown barcodes are skipped, unreadable rates listed.
    TSonuc KdvGuncelle(const QString &aDosya, const TIlerleme &aIlerleme = {});

    // Whether the file's name (not its folder) holds "aktif" in any case.
    static bool AktifListe(const QString &aDosya);

private:
    class TSatirIsleyici;
    TSonuc Aktar(const QString &aDosya, int aBarkodSutunu, int aAdSutunu, const TIlerleme &aIlerleme,
                 const std::function<void(TSatirIsleyici &)> &aSatir);

    kalmora::orm::Connection &FConnection;
    std::shared_ptr<const TProgramParametreleri> FParametreler;
};
