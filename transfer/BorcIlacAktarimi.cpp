/*
 * Turns the old owed-drug movements of one patient into lines of a single new document.
 * BorcIlacAktar walks the old rows in id order, resolves each to a new product, fills a movement
 * record from it and hangs the serial rows on that line, then saves once after the loop. Both
 * reads go through one query helper that turns SQL errors into exceptions. Rows without a product
 * collect in FSorunlar, which keeps growing over calls on the same object.
 */
#include "transfer/BorcIlacAktarimi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "data/BorcIlac.h"
#include "data/Hasta.h"
#include "data/Stok.h"
#include "data/StokUrunGrubu.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/BorcIlacService.h"
#include "prescription/HastaService.h"
#include "stock/StokService.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The values fill the ? marks in list order. The query comes back executed but standing before its
// first row, so the caller must call next() before reading.
QSqlQuery sorgu(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParametreler)
{
    QSqlQuery q(aDb);
    bool ok = q.prepare(aSql);
    for (const QVariant &v : aParametreler)
        q.addBindValue(v);
    // A failed prepare skips exec, so lastError still describes the prepare.
    ok = ok && q.exec();
    if (!ok)
        throw Exception(q.lastError().text());
    return q;
}

} // namespace

TBorcIlacAktarimi::TBorcIlacAktarimi(QSqlDatabase aDb, kalmora::orm::ObjectManager &aManager, QHash<int, int> aStoklar)
    : FDb(std::move(aDb)), FManager(aManager), FStoklar(std::move(aStoklar))
{
}

double TBorcIlacAktarimi::IkiHaneKes(double aFiyat)
{
    // Fifteen significant digits hide the binary tail of a double: 0.29 is written as 0.29 and
    // stays so, where multiplying by 100 and cutting would give 0.28.
    QString t = QString::number(aFiyat, 'g', 15);
    const qsizetype nokta = t.indexOf(u'.');
    // 12.349 has its point at index 2 and six characters, so it is cut to five, 12.34; 12.5 is
    // short enough to stay. Text with an exponent is left whole, as the cut could go through the
    // exponent.
    if (nokta >= 0 && !t.contains(u'e') && t.size() > nokta + 3)
        t.truncate(nokta + 3);
    return t.toDouble();
}

int TBorcIlacAktarimi::BorcIlacAktar(int aHastaId, int aEskiId, double aBorcIlacMevcut, const QDateTime &aTarih)
{
    if (aBorcIlacMevcut == 0)
        return 0;
    TBorcIlacService belge(FManager);
    belge.SetSkipSaveValidate([](const QString &) { return true; });
    TStokService stoklar(FManager);
    THasta *hasta = belge.HastaService().GetById(aHastaId);
    if (!hasta)
        throw Exception(QStringLiteral("Borç ilaç aktarımında hasta bulunamadı: %1").arg(aHastaId));
    belge.New();
    belge.Entity()->SetCari(hasta);
    belge.Entity()->SetTarih(aTarih);

    QSqlQuery h = sorgu(FDb,
                        QStringLiteral("SELECT S.BARKOD1, SH.ID, SH.ISLEMTARIHI, SH.FIYAT, SH.RAFAGIRENCIKAN, SH.ACIKLAMA, SH.URUNKARTID "
                                       "FROM kalmora_fb.STOKHAR SH LEFT JOIN kalmora_fb.STOK S ON SH.URUNKARTID = S.ID "
                                       "WHERE SH.CARIKARTID = ? AND SH.ISLEMYERI = 27 ORDER BY SH.ID"),
                        {aEskiId});
    while (h.next()) {
        const QString barkod = h.value(0).toString().trimmed();
        // A null product id and an id missing from the map both give 0, which sends the row to the
        // barcode search.
        const int yeniId = h.value(6).isNull() ? 0 : FStoklar.value(h.value(6).toInt());
        TStok *stok = yeniId > 0 ? stoklar.GetById(yeniId) : nullptr;
        if (!stok && !barkod.isEmpty())
            stok = stoklar.GetByBarkodWithFirst(barkod);
        if (!stok) {
            FSorunlar << (barkod.isEmpty() ? QStringLiteral("(barkodsuz)") : barkod) + u'\r' + hasta->Adi() + u' '
                    + hasta->Soyadi() + QStringLiteral("\rBorç ilaç aktarılamadı, ürün bulunamadı. Miktar: ")
                    + QString::number(h.value(4).toInt()) + QStringLiteral("\r\r");
            continue;
        }
        TStokHareketiDto d;
        d.IslemTarihi = QDateTime(h.value(2).toDate(), QTime(0, 0));
        d.FisTipi = sftBorcIlac;
        d.HareketTipi = Tools::StokFisTipiToStokHareketTipi(sftBorcIlac);
        d.StokId = stok->Id();
        d.StokTipi = stok->StokTipi();
        d.BrutFiyat = IkiHaneKes(h.value(3).toDouble());
        if (const TStokUrunGrubu *g = stok->UrunGrubu()) {
            d.KdvOrani = g->KdvOrani();
            d.KarOrani = g->KarOrani();
        }
        d.Miktar = h.value(4).toInt();
        d.Aciklama = h.value(5).toString();
        belge.AddUpdateStokHareketi(d, {}, {}, {}, {}, false, 0, false);
        QSqlQuery sr = sorgu(FDb,
                             QStringLiteral("SELECT SS.SERINO, SS.BARKOD, SS.MIADTARIHI, SS.PARTINO "
                                            "FROM kalmora_fb.STK_SERIHAR SSH LEFT JOIN kalmora_fb.STK_SERI SS ON SS.ID = SSH.SERIID "
                                            "WHERE SSH.FISHARID = ? AND ((SSH.ID IS NULL) OR (SS.DURUM = 10 AND SSH.DURUM = 10)) "
                                            "ORDER BY SSH.ID"),
                             {h.value(1)});
        while (sr.next()) {
            const QString seri = sr.value(0).toString().trimmed();
            const QString parti = sr.value(3).toString().trimmed();
            if (seri.isEmpty() || parti.isEmpty())
                continue;
            QDateTime miad(sr.value(2).toDate(), QTime(0, 0));
            // Valid dates before 1900 all become 30.12.1899: 01.01.0001 is changed, 01.01.1900 is
            // kept. An invalid date passes as it is.
            if (miad.isValid() && miad.date().year() < 1900)
                miad = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
            belge.AddUpdateSeriMiadHareketi(d.TransientId, QString(), d.HareketTipi, sr.value(1).toString(), seri, parti,
                                            miad, false, QString(), -1, 0, false, QString(), false);
        }
    }
    belge.Save();
    return belge.Entity()->Id();
}
