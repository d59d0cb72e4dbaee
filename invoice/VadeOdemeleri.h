#pragma once

// The engines of the two due-date windows: the payment plan of several
// purchase invoices of one wholesaler around their average due date, and
// the cheque payments made from an invoice's marked due dates. Amounts stay
// numbers from the rows to the payments; every split adds up to its total.

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TCariBase;
class TFaturaService;
class TFaturaVade;
struct TFaturaVadeDto;

// One payment of a plan: its due date and amount.
struct TOdemePlaniSatiri {
    QDateTime Tarih;
    double Tutar = 0;
};

class TOrtalamaVadeOdemePlani {
public:
    explicit TOrtalamaVadeOdemePlani(TFaturaService &aFaturaService);
    ~TOrtalamaVadeOdemePlani();

    // The selected invoices' due dates summed per day (an invoice without
    // due dates counts its total on its own date), sorted by date; the base
    // date is the mean of the invoices' dates. Missing ids are skipped.
    void Yukle(const QList<int> &aFaturaIdList);
    const std::vector<std::unique_ptr<TFaturaVade>> &Vadeler() const { return FVadeler; }
    // The upper list edited by the user.
    void VadeEkle(const QDateTime &aTarih, double aTutar);
    // Row aIndex of the upper list changed, under the same checks as an added
    // one; the working copy only (the invoices keep their due dates).
    void VadeGuncelle(int aIndex, const QDateTime &aTarih, double aTutar);
    void VadeSil(int aIndex);
    const QDateTime &BaslangicTarihi() const { return FBaslangicTarihi; }
    TCariBase *Cari() const { return FCari; }
    // The amount-weighted average due date of the rows and their total.
    void Ortalama(QDateTime &aOrtalamaVade, double &aToplam) const;
    // aOdemeAdedi payments spread around the average due date, 30 days
    // apart (15 days either side of it for an even count), each the rounded
    // share of the total and the last the remainder. Unless earlier dates
    // are allowed, a payment before the first row's date is carried to the
    // first one on or after it.
    std::vector<TOdemePlaniSatiri> Plan(int aOdemeAdedi, bool aOncekiTarihIzinVer) const;
    // Stores a closed cheque payment to the wholesaler for each row, in one
    // transaction, and closes every selected invoice with them; returns
    // the payments' ids in order.
    QList<int> OdemeleriAktar(const std::vector<TOdemePlaniSatiri> &aSatirlar);

private:
    TFaturaService &FFaturaService;
    std::vector<std::unique_ptr<TFaturaVade>> FVadeler;
    QList<int> FFaturaIdList;
    QDateTime FBaslangicTarihi;
    TCariBase *FCari = nullptr;
};

// The invoice's marked due dates as cheque payments that close it: a row
// whose date and amount a closing payment of the invoice already has is
// skipped and named in aAtlananlar (" Tarihli Vade Ödemesi Daha Önceden
// Yapılmış."). The payments and their closing rows are stored in one
// transaction; returns the new payments' ids.
QList<int> VadeleriOdemeyeAktar(TFaturaService &aFaturaService, const std::vector<TFaturaVadeDto> &aSeciliVadeler,
                               QStringList &aAtlananlar);
