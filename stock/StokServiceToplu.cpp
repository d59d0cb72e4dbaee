// The product service's bulk updates: each a single set-based statement on
// the product table (its names from the mapping), run in the caller's
// transaction (the group save with its carry-over and the department
// assignment open one of their own when none is open). Objects already
// loaded are not refreshed by them.

#include "stock/StokService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokSorgu.h"

// Changes product data in bulk and prepares the lists that such changes start from. The plain
// setters pass a set clause, a condition and values to TopluGuncelle, which adds the version, user
// and time columns; the min/max update builds its own statement because it needs a table alias and
// the number of changed rows. A VAT change instead runs in three steps: list the products, compute
// their new prices, then store them product by product. Methods that open a transaction commit or
// roll back only if none was open before, leaving an outer one to its caller.
void TStokService::TopluGuncelle(const QString &aSet, const QString &aWhere, const QVariantList &aParams)
{
    // The row version moves on, so a card open elsewhere cannot save over the change unnoticed.
    QVariantList params = aParams;
    // Appended last so that the caller's $1, $2 keep their numbers; after two values the user
    // becomes $3.
    params << StokSorgu::AktifKullaniciId();
    const QString kullanici = QStringLiteral("$%1").arg(params.size());
    // The arg call binds to the last literal only, so the texts in aSet are not searched for place
    // markers.
    QString sql = QStringLiteral("update ") + Repository().GetTableName() + QStringLiteral("\r\nset ") + aSet
        + QStringLiteral(", ROW_VERSION = ROW_VERSION + 1, LAST_MODIFIER_USER_ID = %1::integer, "
                         "LAST_MODIFICATION_TIME = localtimestamp")
              .arg(kullanici);
    // An empty condition means the update reaches every product.
    if (!aWhere.isEmpty())
        sql += QStringLiteral("\r\nwhere ") + aWhere;
    Repository().ExecuteSqlStatement(sql, params);
}

// The order of the values must match the numbers in the texts: $1 is the new rate, $2 the group.
// The group must not be null and needs its stored Id, otherwise no product matches.
void TStokService::SetAllStokKarOraniByUrunGrubu(TStokUrunGrubu *aStokUrunGrubu, double aKarOrani)
{
    auto &r = Repository();
    TopluGuncelle(r.GetColumnName(QStringLiteral("KarOrani")) + QStringLiteral(" = $1::double precision"),
                  r.GetAssociationColumnName(QStringLiteral("UrunGrubu")) + QStringLiteral(" = $2::integer"),
                  {aKarOrani, aStokUrunGrubu->Id()});
}

void TStokService::SetAllStokKdvOraniByUrunGrubu(TStokUrunGrubu *aStokUrunGrubu, double aKdvOrani)
{
    auto &r = Repository();
    TopluGuncelle(r.GetColumnName(QStringLiteral("KdvOrani")) + QStringLiteral(" = $1::double precision"),
                  r.GetAssociationColumnName(QStringLiteral("UrunGrubu")) + QStringLiteral(" = $2::integer"),
                  {aKdvOrani, aStokUrunGrubu->Id()});
}

// The type is stored as the number of its enum value, hence the integer cast on both sides of the
// call.
void TStokService::SetAllStokTipiByUrunGrubu(TStokUrunGrubu *aStokUrunGrubu, TStokTipi aStokTipi)
{
    auto &r = Repository();
    TopluGuncelle(r.GetColumnName(QStringLiteral("StokTipi")) + QStringLiteral(" = $1::integer"),
                  r.GetAssociationColumnName(QStringLiteral("UrunGrubu")) + QStringLiteral(" = $2::integer"),
                  {int(aStokTipi), aStokUrunGrubu->Id()});
}

// Products are chosen by VAT rate, not by their present department: each one whose rate equals the
// department's is moved to it.
void TStokService::SetAllStokDepartman(TStokDepartman *aStokDepartman)
{
    auto &r = Repository();
    TopluGuncelle(r.GetAssociationColumnName(QStringLiteral("Departman")) + QStringLiteral(" = $1::integer"),
                  r.GetColumnName(QStringLiteral("KdvOrani")) + QStringLiteral(" = $2::double precision"),
                  {aStokDepartman->Id(), aStokDepartman->KdvOrani()});
}

// Stores a product group and copies the chosen values to its products, all or nothing when the
// transaction is its own.
void TStokService::UrunGrubuKaydet(TStokUrunGrubu *aUrunGrubu, const TUrunGrubuYansitma &aYansitma)
{
    // Asked before StartTransaction, after which the answer would no longer tell whose transaction
    // it is.
    const bool kendi = !InTransaction();
    // Taken before the save, since a new group can have an Id afterwards although its row is
    // undone by a rollback.
    const bool kayitli = aUrunGrubu->Id() > 0;
    StartTransaction();
    try {
        // Must come before the updates below, which select the products by the group's Id.
        FUrunGrubuService->Save(aUrunGrubu);
        if (aYansitma.KarOrani)
            SetAllStokKarOraniByUrunGrubu(aUrunGrubu, aUrunGrubu->KarOrani());
        if (aYansitma.KdvOrani)
            SetAllStokKdvOraniByUrunGrubu(aUrunGrubu, aUrunGrubu->KdvOrani());
        if (aYansitma.StokTipi)
            SetAllStokTipiByUrunGrubu(aUrunGrubu, aUrunGrubu->StokTipi());
        if (kendi)
            Commit();
    } catch (...) {
        if (kendi) {
            Rollback();
            // The manager must not keep values the database no longer has.
            try {
                // Only a group that was stored before has a row to read back, and only an attached
                // one is held by the manager.
                if (kayitli && ObjectManager().IsAttached(aUrunGrubu))
                    FUrunGrubuService->Refresh(aUrunGrubu);
            } catch (...) {
                // The save's error is the one to report.
            }
        }
        // The inner handler has ended by now, so this rethrows the error that caused the rollback,
        // not one from Refresh.
        throw;
    }
}

// Runs the departments in list order, so if two share a VAT rate, the later one gets the products.
// An error in one undoes those before it when the transaction was opened here.
void TStokService::SetAllStokDepartmanlar(const QList<TStokDepartman *> &aDepartmanlar)
{
    const bool kendi = !InTransaction();
    StartTransaction();
    try {
        for (TStokDepartman *d : aDepartmanlar)
            SetAllStokDepartman(d);
        if (kendi)
            Commit();
    } catch (...) {
        if (kendi)
            Rollback();
        throw;
    }
}

void TStokService::SetAllStokActive()
{
    TopluGuncelle(Repository().GetColumnName(QStringLiteral("Durum")) + QStringLiteral(" = 'T'"), QString(), {});
}

// The flag is kept as the text T or F, so the bool is turned into that before it is bound.
void TStokService::SetAllStokIEGM(bool aIEGM)
{
    TopluGuncelle(Repository().GetColumnName(QStringLiteral("IEGM")) + QStringLiteral(" = $1"), QString(),
                  {aIEGM ? QStringLiteral("T") : QStringLiteral("F")});
}

// The arguments come as old, new but are bound as new, old: a call with 8 and 10 sets 10 where the
// rate is 8.
void TStokService::UpdateAllStokKdvOrani(double aOldKdv, double aNewKdv)
{
    const QString kdv = Repository().GetColumnName(QStringLiteral("KdvOrani"));
    TopluGuncelle(kdv + QStringLiteral(" = $1::double precision"), kdv + QStringLiteral(" = $2::double precision"),
                  {aNewKdv, aOldKdv});
}

// Two columns are set through one set clause, with the comma carried in the text. The prescription
// type that RenkliIlacYapByBarkod also sets is left as it is.
void TStokService::TumRReceteUyariKaldir()
{
    auto &r = Repository();
    TopluGuncelle(r.GetColumnName(QStringLiteral("RenkliReceteGirisUyarisi")) + QStringLiteral(" = 'F'\r\n,")
                      + r.GetColumnName(QStringLiteral("RReceteUyariTip")) + QStringLiteral(" = 0"),
                  QString(), {});
}

// Works on the loaded object and Save rather than a bulk statement; a barcode that finds no
// product is passed over silently.
void TStokService::StokKdvGuncelle(const QString &aBarkod, double aKdv)
{
    if (TStok *s = GetByBarkodWithFirst(aBarkod)) {
        s->SetKdvOrani(aKdv);
        Save(s);
    }
}

void TStokService::RenkliIlacYapByBarkod(const QString &aBarkod, TRenkliReceteUyariTip aUyariTip)
{
    TStok *s = GetByBarkodWithFirst(aBarkod);
    if (!s)
        return;
    s->SetRenkliReceteGirisUyarisi(true);
    s->SetRReceteUyariTip(aUyariTip);
    // The prescription type follows the warning type, so the two stay in step; a value outside the
    // four colours becomes a plain prescription-only product.
    switch (aUyariTip) {
    case rrstipKirmizi: s->SetReceteTipi(rtKirmiziReceteKapsaminda); break;
    case rrstipYesil: s->SetReceteTipi(rtYesilReceteKapsaminda); break;
    case rrstipMor: s->SetReceteTipi(rtMorReceteKapsaminda); break;
    case rrstipTuruncu: s->SetReceteTipi(rtTuruncuReceteKapsaminda); break;
    default: s->SetReceteTipi(rtReceteIleSatisiZorunlu); break;
    }
    Save(s);
}

TOwningList<TBasicStokDto> TStokService::GetKdvUrunListesi(TStokUrunGrubu *aStokUrunGrubu, double aKdvOrani)
{
    // The column order matters, because the rows below are read by position. Without a group,
    // products of all groups with this rate are listed.
    QString sql = QStringLiteral("SELECT ID, BARKOD_1, URUN_ADI, KDV_ORANI, KAR_ORANI FROM STOK WHERE KDV_ORANI = $1");
    QVariantList params{aKdvOrani};
    if (aStokUrunGrubu) {
        params << aStokUrunGrubu->Id();
        sql += QStringLiteral(" AND URUN_GRUBU_ID = $2");
    }
    const QList<kalmora::orm::ResultRow> rows = StokSorgu::Satirlar(*FManager, sql + QStringLiteral(" ORDER BY ID"), params);
    TOwningList<TBasicStokDto> list;
    for (int i = 0; i < rows.size(); ++i) {
        const auto &r = rows.at(i);
        list.push_back(std::make_unique<TBasicStokDto>(TBasicStokDto{
            r.Value(0).toInt(), r.Value(1).toString(), r.Value(2).toString(), r.Value(3).toDouble(), r.Value(4).toDouble()}));
        Progress(int(rows.size()), i + 1);
    }
    return list;
}

// Computes the preview for a VAT change and saves nothing. Each result carries the old and the new
// rate and price, ready for KdvDegisikliginiUygula.
TOwningList<TKdvDegisecekStokDto> TStokService::GetKdvDegisecekStokListesi(const TOwningList<TBasicStokDto> &aStokList,
                                                                           double aYeniKdv, bool aFiyatYansit)
{
    // Taken once so that all prices are looked up for the same moment.
    const QDateTime simdi = QDateTime::currentDateTime();
    TOwningList<TKdvDegisecekStokDto> list;
    for (size_t i = 0; i < aStokList.size(); ++i) {
        const TBasicStokDto &row = *aStokList[i];
        // With aFiyatYansit, a price of 110 at 10 percent is 100 without VAT and becomes 120 at 20
        // percent, rounded to 2 places. Without it the new price equals the old one.
        const double eski = FStokFiyatService->FiyatDegeri(row.Id, sfytSatis, simdi);
        // The price keeps its amount without VAT and takes the new VAT.
        const double yeni = aFiyatYansit
            ? Tools::RoundDecimal(Tools::IncreasePercent(Tools::SubtractPercent(eski, row.KdvOrani), aYeniKdv), 2)
            : eski;
        list.push_back(std::make_unique<TKdvDegisecekStokDto>(
            TKdvDegisecekStokDto{row.Id, row.Barkod, row.UrunAdi, row.KdvOrani, eski, aYeniKdv, yeni}));
        Progress(int(aStokList.size()), int(i) + 1);
    }
    return list;
}

// Stores the new rates, and with aFiyatGuncelle the new sale prices too, from the prepared list.
// The prices are taken as listed and not computed again.
void TStokService::KdvDegisikliginiUygula(const TOwningList<TKdvDegisecekStokDto> &aListe, bool aFiyatGuncelle)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    const bool kendi = !InTransaction();
    StartTransaction();
    QList<TStok *> dokunulan;
    try {
        for (size_t i = 0; i < aListe.size(); ++i) {
            const TKdvDegisecekStokDto &row = *aListe[i];
            TStok *stok = GetById(row.Id);
            // A product that is gone stops the whole run, so that a list is not stored in part
            // when the transaction is opened here.
            if (!stok)
                throw Exception(QStringLiteral("Ürün bulunamadı: %1").arg(row.UrunAdi));
            // Noted before the first change, so the product is among those refreshed if storing it
            // fails.
            dokunulan << stok;
            stok->SetKdvOrani(row.YeniKdv);
            // A product without a sale price keeps having none.
            if (aFiyatGuncelle && row.YeniFiyat > 0)
                AddUpdateFiyat(stok, sfytSatis, simdi, row.YeniFiyat);
            else
                Save(stok);
            Progress(int(aListe.size()), int(i) + 1);
        }
        if (kendi)
            Commit();
    } catch (const std::exception &e) {
        // The refresh has to follow the rollback to read the restored values. In a caller's
        // transaction neither happens, so the caller must undo the rows and deal with the changed
        // objects.
        if (kendi) {
            Rollback();
            // What the manager holds must not keep the values that were undone.
            for (TStok *s : dokunulan)
                Refresh(s);
        }
        // Takes the text from Message() for the program's own exceptions and from what() for
        // others. Both leave as a new Exception, so callers cannot tell the original type.
        const auto *own = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("KDV Değişikliği Kaydedilemedi!\r\n%1")
                            .arg(own ? own->Message() : QString::fromUtf8(e.what())));
    }
}

namespace {

// The products of a min/max assignment: of the group and/or manufacturer,
// with a date only those that moved on that day. Appends its values to aParams.
QString MinMaxKosulu(TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma, const QDateTime &aIslemTarihi,
                     QVariantList &aParams)
{
    // The place numbers come from the size of aParams, so the condition can follow values already
    // in the list: it starts at $1 for the count and at $25 for the update. The statement using it
    // must name the product table s.
    QStringList where;
    if (aUrunGrubu) {
        // The value is added before the text is made, because the new size is its place number.
        aParams << aUrunGrubu->Id();
        where << QStringLiteral("s.URUN_GRUBU_ID = $%1::integer").arg(aParams.size());
    }
    if (aFirma) {
        aParams << aFirma->Id();
        where << QStringLiteral("s.FIRMA_ID = $%1::integer").arg(aParams.size());
    }
    if (StokSorgu::TarihVar(aIslemTarihi)) {
        aParams << StokSorgu::GunBasi(aIslemTarihi);
        // Keeps the number of the day's start before the end is added. The day runs up to, but not
        // including, the next day's start, so movements at any time of that day count.
        const int bas = int(aParams.size());
        aParams << StokSorgu::SonrakiGun(aIslemTarihi);
        where << QStringLiteral("EXISTS (SELECT 1 FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND h.ISLEM_TARIHI >= "
                                "$%1::timestamp AND h.ISLEM_TARIHI < $%2::timestamp)")
                     .arg(bas)
                     .arg(bas + 1);
    }
    // With no filter there is no WHERE at all, and the statement covers all products.
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

// Uses the same condition as UpdateMinMaxDeger, so for the same arguments it tells beforehand how
// many products that would change.
int TStokService::MinMaxUrunSayisi(TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma, const QDateTime &aIslemTarihi)
{
    QVariantList params;
    const QString where = MinMaxKosulu(aUrunGrubu, aFirma, aIslemTarihi, params);
    return StokSorgu::Deger(*FManager, QStringLiteral("SELECT count(*) FROM STOK s") + where, params).toInt();
}

// Sets the twelve minimum and maximum values on all matching products, shows the result to the
// user and returns the number of changed rows. It opens no transaction.
int TStokService::UpdateMinMaxDeger(TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma, const QDateTime &aIslemTarihi,
                                    const std::array<double, 12> &_MinValue, const std::array<double, 12> &_MaxValue)
{
    // One statement for all products: with a date, only those that moved on that day.
    QStringList set;
    QVariantList params;
    // The index counts from 0 but the columns from 01: the first round sets MINIMUM_01 to $1 and
    // MAXIMUM_01 to $2, the last one MINIMUM_12 to $23 and MAXIMUM_12 to $24.
    for (int m = 0; m < 12; ++m) {
        params << _MinValue[m];
        set << QStringLiteral("MINIMUM_%1 = $%2::double precision").arg(m + 1, 2, 10, QLatin1Char('0')).arg(params.size());
        params << _MaxValue[m];
        set << QStringLiteral("MAXIMUM_%1 = $%2::double precision").arg(m + 1, 2, 10, QLatin1Char('0')).arg(params.size());
    }
    // Must follow the loop, since its numbers continue from the 24 values.
    const QString where = MinMaxKosulu(aUrunGrubu, aFirma, aIslemTarihi, params);
    // Added after the condition's values although it stands before them in the statement; the
    // numbers decide, not the position. With a group and a date it is $28.
    params << StokSorgu::AktifKullaniciId();
    const QString sql = QStringLiteral("UPDATE STOK s SET ") + set.join(QStringLiteral(", "))
        + QStringLiteral(", ROW_VERSION = s.ROW_VERSION + 1, LAST_MODIFIER_USER_ID = $%1::integer, "
                         "LAST_MODIFICATION_TIME = localtimestamp")
              .arg(params.size())
        + where;
    const int n = StokSorgu::Yaz(*FManager, sql, params);
    Progress(n, n);
    Tools::MessageDialog(QString(), MinMaxSonucMesaji(n));
    return n;
}

QString TStokService::MinMaxSonucMesaji(int aDegisen)
{
    return QString::number(aDegisen) + QStringLiteral(" Adet Ürünün Minimum ve Maksimum Değerler Düzenlendi!");
}

// Reads the products with their stock and their count of serial rows in state 1, changing nothing.
// An empty list means no filter on that field; when both are given, a product must meet both.
QList<kalmora::orm::ResultRow> TStokService::StokSifirlama_GetStokList(const QList<int> &aUrunGrubu,
                                                                      const QList<int> &aReceteTipi)
{
    // The left join keeps products without a balance row, whose stock is then given as 0. The
    // closing "WHERE true" lets each filter be added with AND, whichever comes first.
    QString sql = QStringLiteral(
        "SELECT s.ID AS ID, s.BARKOD_1 AS BARKOD, s.URUN_ADI AS URUNADI, s.KDV_ORANI AS KDVORANI, "
        "coalesce(b.GIREN - b.CIKAN, 0)::double precision AS BAKIYE, "
        "(SELECT count(*) FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND m.SON_DURUMU = 1) AS SERIBAKIYE "
        "FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE true");
    QVariantList params;
    if (!aUrunGrubu.isEmpty()) {
        params << StokSorgu::IdDizisi(aUrunGrubu);
        sql += QStringLiteral(" AND s.URUN_GRUBU_ID = ANY($%1::integer[])").arg(params.size());
    }
    if (!aReceteTipi.isEmpty()) {
        params << StokSorgu::IdDizisi(aReceteTipi);
        sql += QStringLiteral(" AND s.RECETE_TIPI = ANY($%1::integer[])").arg(params.size());
    }
    // The ID settles the order of products with the same name.
    return StokSorgu::Satirlar(*FManager, sql + QStringLiteral(" ORDER BY s.URUN_ADI, s.ID"), params);
}
