/*
 * Builds the SQL pieces the card services share and runs their statements. A list method starts a
 * TBrowseSorgu, lets DurumFiltresi and Kosul extend its text and its bound values side by side,
 * and hands it to Satirlar or SecimListesi. The ? markers are positional, so conditions must enter
 * the text in the order in which their values were appended. Column names are spliced in as they
 * stand and must therefore come from code, not from user input. Saving with a record code is a
 * separate path through KodluKaydet.
 */
#include "prescription/CariKartSorgu.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsText.h"
#include "data/CKBHareketService.h"
#include "data/CariBase.h"
#include "data/KayitNumarasiIslemleri.h"
#include "stock/StokSorgu.h"

namespace CariKartSorgu {

kalmora::orm::Condition Iceren(const QString &aProperty, const QString &aText)
{
    return kalmora::orm::Prop(aProperty).ILike(StokSorgu::LikeDeseni(aText, estContains));
}

kalmora::orm::Condition Baslayan(const QString &aProperty, const QString &aText)
{
    return kalmora::orm::Prop(aProperty).ILike(StokSorgu::LikeDeseni(aText, estStartsWith));
}

bool TarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && !Tools::IsNullDate(aTarih);
}

void GetBorcAlacak(kalmora::orm::ObjectManager &aManager, int aCariId, double &aBorc, double &aAlacak,
                   const QDateTime &aBasTar, const QDateTime &aBitTar, bool aYuvarla)
{
    TCKBHareketService::CariBorcAlacak(aManager, aCariId, aBorc, aAlacak, aBasTar, aBitTar, aYuvarla);
}

QString BakiyeIfadesi(const QString &aIdColumn)
{
    // Correlated subquery: aIdColumn must name the card id of the enclosing statement, such as
    // d.CARI_ID. The coalesce gives a card without movements 0 instead of NULL.
    return QStringLiteral("(SELECT coalesce(SUM(CH.FARK), 0) FROM CKBHAREKET CH WHERE CH.CARI_ID = %1)").arg(aIdColumn);
}

void DurumFiltresi(QString &aSql, QVariantList &aParams, const QString &aDurumColumn, const QString &aDurumTipi)
{
    if (aDurumTipi.isEmpty())
        return;
    // Starts with AND, so the statement must already have a WHERE clause.
    aSql += QStringLiteral(" AND %1 = ?").arg(aDurumColumn);
    aParams << (aDurumTipi == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("F"));
}

QString Kosul(const QString &aColumn, const QString &aText, TEntitySearchType aSearchType, QVariantList &aParams)
{
    // The value is appended at the call, not when the returned text is used; call this in the
    // order the conditions will stand in the statement.
    aParams << StokSorgu::LikeDeseni(aText, int(aSearchType));
    return QStringLiteral("upper(%1) LIKE upper(?)").arg(aColumn);
}

QString Icerir(const QString &aColumn, const QString &aText, QVariantList &aParams)
{
    return Kosul(aColumn, aText, estContains, aParams);
}

QStringList Kelimeler(const QString &aText, QChar aSeparator)
{
    QStringList words;
    // SkipEmptyParts drops only parts of zero length; the trimmed test also drops blanks. With ';'
    // the text " ali ; ;veli" gives "ali" and "veli".
    for (const QString &w : aText.split(aSeparator, Qt::SkipEmptyParts))
        if (!w.trimmed().isEmpty())
            words << w.trimmed();
    return words;
}

QList<kalmora::orm::ResultRow> Satirlar(kalmora::orm::ObjectManager &aManager, const TBrowseSorgu &aSorgu)
{
    return StokSorgu::Satirlar(aManager, aSorgu.Sql, aSorgu.Params);
}

TCariSecimDtoList SecimListesi(kalmora::orm::ObjectManager &aManager, const TBrowseSorgu &aSorgu,
                               TCariSecimDtoList *aOnceki,
                               const std::function<TCariSecimDto(const kalmora::orm::ResultRow &)> &aGirdi)
{
    TCariSecimDtoList kendi;
    // With aOnceki the rows are appended to the caller's own list, which therefore grows as well
    // as being returned.
    TCariSecimDtoList &liste = aOnceki ? *aOnceki : kendi;
    for (const auto &r : Satirlar(aManager, aSorgu))
        liste.append(aGirdi(r));
    return liste;
}

void TumunuAktifYap(kalmora::orm::ObjectManager &aManager, const QString &aKartTablosu)
{
    // The table name is spliced: only the card tables pass.
    static const QStringList kartTablolari{QStringLiteral("CARI"), QStringLiteral("HASTA"), QStringLiteral("DOKTOR"),
                                           QStringLiteral("KURUM")};
    if (!kartTablolari.contains(aKartTablosu))
        throw Exception(QStringLiteral("Geçersiz kart tablosu: %1").arg(aKartTablosu));
    StokSorgu::Yaz(aManager, QStringLiteral("UPDATE CARIBASE SET DURUM = 'T' WHERE DURUM = 'F' "
                                            "AND ID IN (SELECT CARI_ID FROM %1)")
                                 .arg(aKartTablosu));
}

void KodluKaydet(TCariBase *aEntity, TKayitNumarasiService &aNumaralar, const QString &aAnahtar,
                 const std::function<void()> &aSave)
{
    // Noted before the save, because a successful save may give the card its id and it would no
    // longer look new below. A null aEntity counts as not new, so the code is left alone.
    const bool yeni = aEntity && aEntity->Id() == 0;
    try {
        aSave();
    } catch (const EEntityAlreadyExist &) {
        // Another workstation may have taken the code meanwhile.
        if (yeni)
            aEntity->SetKod(Generate(aNumaralar, aAnahtar));
        aSave();
    }
    // Not reached when the second save throws, so a failed save does not advance the series.
    if (yeni)
        IncSeed(aNumaralar, aAnahtar);
}

} // namespace CariKartSorgu
