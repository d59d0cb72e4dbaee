#include "stock/FiyatDegistirService.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "data/StokUrunGrubu.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/ResultText.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "stock/TabloOkuyucu.h"

#include <QHash>
#include <QSet>
#include <QLocale>
#include <cmath>
#include <QSqlQuery>

namespace {

// One row's writes, committed or undone together.
template <class F>
void satirIslemi(TStokService &s, F &&aIs)
{
    std::unique_ptr<kalmora::orm::Transaction> t = s.ObjectManager().GetConnection().BeginTransaction();
    try {
        aIs();
        t->Commit();
    } catch (...) {
        t->Rollback();
        throw;
    }
}

QString hataMetni(const TFiyatListItem &aSatir, const std::exception &e)
{
    return QStringLiteral("%1 %2: %3").arg(aSatir.Barkod(), aSatir.UrunAdi(), QString::fromUtf8(e.what()));
}

} // namespace

TFiyatDegistirService::TFiyatDegistirService(TStokService &aStokService) : FStokService(aStokService) {}

QList<TFiyatListItem> TFiyatDegistirService::VeritabanindanGetir(TStokFirma *aFirma, TStokUrunGrubu *aUrunGrubu,
                                                                 TDurumTipi aDurum, TMevcutTipi aMevcut)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    const QDateTime bugun(simdi.date(), QTime(0, 0));
    // Every product, read from the result's text (a list of 50,000 products
    // spent most of its time making a QVariant of every value), columns in
    // the order GetFiyatBrowseQuery gives them.
    QSqlQuery q = FStokService.GetFiyatBrowseQuery(simdi, aFirma, aUrunGrubu, aDurum, aMevcut);
    const kalmora::orm::ResultText r(q);
    // The price dates come as text: prices are mostly dated on the few days
    // price lists came, so each distinct date is made into a date once (the
    // keys point into the result, which outlives the loop).
    QHash<QByteArrayView, QDateTime> tarihler;
    // The few group and firm names, looked up once: the rows carry the ids.
    QSet<int> grupIdleri, firmaIdleri;
    for (int i = 0; i < r.RowCount(); ++i) {
        if (!r.IsNull(i, 4))
            grupIdleri.insert(r.Int(i, 4));
        if (!r.IsNull(i, 5))
            firmaIdleri.insert(r.Int(i, 5));
    }
    const QHash<int, QString> gruplar = FStokService.GetUrunGrubuAdlari(grupIdleri.values());
    const QHash<int, QString> firmalar = FStokService.GetGrupAciklamalari(firmaIdleri.values());
    const auto ad = [&r](const QHash<int, QString> &aAdlar, int aSatir, int aSutun) {
        return r.IsNull(aSatir, aSutun) ? QString() : aAdlar.value(r.Int(aSatir, aSutun));
    };
    QList<TFiyatListItem> liste;
    liste.reserve(r.RowCount());
    for (int i = 0; i < r.RowCount(); ++i) {
        const QByteArrayView metin = r.Bytes(i, 8);
        auto tarih = tarihler.constFind(metin);
        if (tarih == tarihler.constEnd())
            tarih = tarihler.insert(metin, QDateTime::fromString(QString::fromUtf8(metin), Qt::ISODate));
        // DURUM is 'T' or 'F'.
        const QByteArrayView durum = r.Bytes(i, 1);
        liste.emplaceBack(r.Int(i, 0), durum.size() == 1 && durum.front() == 'T', r.String(i, 2), r.String(i, 3),
                          r.Int(i, 6), r.Double(i, 9), r.Double(i, 7), 0, *tarih, bugun, 0, false, ad(gruplar, i, 4),
                          ad(firmalar, i, 5));
    }
    return liste;
}

QList<TFiyatListItem> TFiyatDegistirService::ExceldenGetir(const QString &aDosya, QList<TFiyatListItem> &aBulunamayan,
                                                           IProgress *aIlerleme)
{
    const QList<QStringList> satirlar = TabloOkuyucu::IlkSayfa(aDosya);
    const QDateTime simdi = QDateTime::currentDateTime();
    QList<TFiyatListItem> liste;
    if (aIlerleme)
        aIlerleme->SetMax(int(satirlar.size()) - 1);
    for (int i = 1; i < satirlar.size(); ++i) {
        const QStringList &s = satirlar[i];
        if (aIlerleme) {
            if (aIlerleme->Aborted())
                throw EAbort();
            aIlerleme->Update(i, s.value(1));
        }
        if (s.size() < 2 || s[0].trimmed().isEmpty() || s[1].trimmed().isEmpty())
            continue;
        const QString barkod = s[0].trimmed();
        const double yeni = TabloOkuyucu::Sayi(s.value(2)).value_or(0);
        // The file's new price goes onto the product as it is: one no column keeps refuses the file.
        Tools::DisTutar(yeni, QStringLiteral("%1 barkodlu ürünün yeni fiyat").arg(barkod),
                        QStringLiteral("%1. satır").arg(i + 1));
        if (TStok *stok = FStokService.GetByBarkodWithFirst(barkod)) {
            liste << TFiyatListItem(stok->Id(), true, barkod, s[1].trimmed(), -1, FStokService.GetBakiye(stok->Id()),
                                    FStokService.StokFiyatService().FiyatDegeri(stok->Id(), sfytSatis, simdi), yeni,
                                    simdi, simdi, 0, false, QString(), QString());
        } else {
            TFiyatListItem yok(-1, true, barkod, s[1].trimmed(), -1, 0, 0, yeni, simdi, simdi, 0, false, TStokService::ItriyatGrubu,
                               QString());
            aBulunamayan << yok;
        }
    }
    return liste;
}

void TFiyatDegistirService::SatirlariIsle(QList<TFiyatListItem> &aSatirlar, IProgress *aIlerleme,
                                          const TSatirIsi &aIs)
{
    // Rows per object manager: one that keeps every product it loaded makes
    // each later save slower (a raise of 4,000 rows took 93 s in one manager).
    constexpr int kParca = 50;
    kalmora::orm::Connection &baglanti = FStokService.ObjectManager().GetConnection();
    std::unique_ptr<TStokService> servis;
    std::unique_ptr<kalmora::orm::ObjectManager> yonetici;
    int islenen = 0;
    for (int i = 0; i < aSatirlar.size(); ++i) {
        if (aIlerleme && aIlerleme->Aborted())
            break;
        TFiyatListItem &satir = aSatirlar[i];
        if (satir.Aktarildi())
            continue;
        if (!servis || islenen % kParca == 0) {
            servis.reset();
            yonetici = std::make_unique<kalmora::orm::ObjectManager>(baglanti, true);
            servis = std::make_unique<TStokService>(*yonetici);
        }
        ++islenen;
        aIs(*servis, satir);
        if (aIlerleme)
            aIlerleme->Update(i + 1, satir.UrunAdi());
    }
}

QStringList TFiyatDegistirService::Kaydet(QList<TFiyatListItem> &aSatirlar, IProgress *aIlerleme)
{
    QStringList hatalar;
    SatirlariIsle(aSatirlar, aIlerleme, [&hatalar](TStokService &s, TFiyatListItem &satir) {
        if (satir.YeniFiyat() <= 0)
            return;
        try {
            TStok *stok = s.GetById(satir.Id());
            if (!stok || stok->IEGM())
                return;
            satirIslemi(s, [&] { s.AddUpdateFiyat(stok, sfytSatis, satir.ZamTarihi(), satir.YeniFiyat()); });
            satir.SetAktarildi(true);
        } catch (const std::exception &e) {
            hatalar << hataMetni(satir, e);
        }
    });
    return hatalar;
}

double TFiyatDegistirService::ArttirilmisFiyat(double aFiyat, double aOran)
{
    return std::round((aFiyat + aFiyat * aOran / 100) * 10000) / 10000;
}

int TFiyatDegistirService::DegisecekUrunSayisi(const QList<TFiyatListItem> &aSatirlar, bool aSadeceYeniFiyatli)
{
    QStringList idler;
    for (const TFiyatListItem &satir : aSatirlar)
        if (!satir.Aktarildi() && satir.Id() > 0 && (!aSadeceYeniFiyatli || satir.YeniFiyat() > 0))
            idler << QString::number(satir.Id());
    if (idler.isEmpty())
        return 0;
    // A product listed twice counts twice, as it is written twice.
    return StokSorgu::Deger(FStokService.ObjectManager(),
                            QStringLiteral("SELECT count(*) FROM unnest(string_to_array($1, ',')::int[]) AS u(ID) "
                                           "JOIN STOK s ON s.ID = u.ID WHERE coalesce(s.IEGM, 'F') <> 'T'"),
                            {idler.join(QLatin1Char(','))})
        .toInt();
}

QStringList TFiyatDegistirService::FiyatArttir(QList<TFiyatListItem> &aSatirlar, double aOran, const QDate &aTarih,
                                               IProgress *aIlerleme)
{
    QStringList sonuc;
    if (aOran <= 0 || !aTarih.isValid())
        return sonuc;
    SatirlariIsle(aSatirlar, aIlerleme, [&](TStokService &s, TFiyatListItem &satir) {
        try {
            TStok *stok = s.GetById(satir.Id());
            if (!stok)
                return;
            if (stok->IEGM()) {
                sonuc << QStringLiteral("%1 %2: resmi listedeki ürünün fiyatı değiştirilmedi.")
                             .arg(satir.Barkod(), satir.UrunAdi());
                return;
            }
            const double yeni = ArttirilmisFiyat(satir.Fiyat(), aOran);
            satirIslemi(s, [&] { s.AddUpdateFiyat(stok, sfytSatis, QDateTime(aTarih, QTime(0, 0)), yeni); });
            satir.SetYeniFiyat(yeni);
            satir.SetAktarildi(true);
        } catch (const std::exception &e) {
            sonuc << hataMetni(satir, e);
        }
    });
    return sonuc;
}

int TFiyatDegistirService::StokKartiAc(QList<TFiyatListItem> &aSatirlar, TStokUrunGrubu *aGrup, IProgress *aIlerleme)
{
    int acilan = 0;
    const int grupId = aGrup ? aGrup->Id() : 0;
    SatirlariIsle(aSatirlar, aIlerleme, [&](TStokService &s, TFiyatListItem &satir) {
        satirIslemi(s, [&] {
            // The chosen group read again by the row's own service.
            TStokUrunGrubu *grup = satir.UrunGrubu() == TStokService::ItriyatGrubu
                ? s.GetAddUrunGrubu(TStokService::ItriyatGrubu, 20, 35, stIlacDisi)
                : (grupId > 0 ? s.GetUrunGrubuById(grupId) : nullptr);
            TStok *stok = s.AddStok(satir.Barkod(), QLocale(QLocale::Turkish).toUpper(satir.UrunAdi()), grup);
            if (stok && satir.YeniFiyat() > 0)
                s.AddUpdateFiyat(stok, sfytSatis, satir.ZamTarihi(), satir.YeniFiyat());
        });
        satir.SetAktarildi(true);
        ++acilan;
    });
    return acilan;
}
