#include "transfer/DataAktarimCalistirici.h"

#include "common/ApplicationExceptions.h"
#include "db/DBConnectionChecks.h"
#include "db/PgArchive.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "transfer/AktarimArtiklari.h"
#include "transfer/DataAktarim.h"
#include "transfer/FirebirdVeritabani.h"
#include "transfer/SorguIptali.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <memory>

const QString TDataAktarimCalistirici::HataMesaji = QStringLiteral("Aktarım sırasında hata oluştu");

QString TDataAktarimCalistirici::Calistir(const TConnectionConfiguration &aAyarlar, const QString &aFirebirdDosyasi,
                                          TDataAktarim &aAktarim, QString *aUyari,
                                          const std::function<void(const QString &)> &aBirak)
{
    const auto durduysa = [&aAktarim] {
        if (aAktarim.Durduruldu())
            throw Exception(TDataAktarim::DurdurulduMesaji);
    };
    const TDataAktarim::TGeriBildirim &geri = aAktarim.GeriBildirim();
    // What comes before the interim copy reports on the gauges too: the
    // private copy of the old file, its check, the new database's build.
    // A stop asked meanwhile ends the run at the next report.
    QString sonIs;
    const auto kopyaIlerleme = [&](const QString &aIs, qint64 aDeger, qint64 aEnBuyuk) {
        if (aIs != sonIs) {
            sonIs = aIs;
            if (geri.KopyaBasligi)
                geri.KopyaBasligi(aIs);
        }
        if (geri.KopyaSatirGostergesi)
            geri.KopyaSatirGostergesi(aDeger, aEnBuyuk);
        durduysa();
    };
    const auto kurulumIlerleme = [&](const QString &aIs, qint64 aDeger, qint64 aEnBuyuk) {
        if (aIs != sonIs) {
            sonIs = aIs;
            if (geri.AdimBasligi)
                geri.AdimBasligi(aIs);
        }
        if (geri.SatirGostergesi)
            geri.SatirGostergesi(aDeger, aEnBuyuk);
        durduysa();
    };

    // A stop is logged once, whatever statement it cancelled.
    const auto durduGunlugu = [&aAktarim] {
        if (aAktarim.Log().isEmpty() || !aAktarim.Log().constLast().contains(TDataAktarim::DurdurulduMesaji))
            aAktarim.AddLog(TDataAktarim::DurdurulduMesaji);
    };

    // The old file first: nothing is built for a file that cannot be read.
    std::unique_ptr<TFirebirdVeritabani> kaynak;
    TConnectionConfiguration yeni = aAyarlar;
    const QString yeniAd = QStringLiteral("%1%2_%3")
                               .arg(TAktarimArtiklari::AraVeritabaniOneki(aAyarlar))
                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
                               .arg(QRandomGenerator::global()->bounded(100000));
    // What a killed run left (its new database, its copy of the old file)
    // goes first, unless a running transfer owns it; this run owns its own
    // new database from before it is made to the end.
    try {
        for (const QString &giden : TAktarimArtiklari::Temizle(aAyarlar))
            aAktarim.AddLog(QStringLiteral("Yarım kalmış bir aktarımdan kalan silindi: %1").arg(giden));
    } catch (const Exception &e) {
        aAktarim.AddLog(e.Message());
    }
    std::unique_ptr<TAktarimArtiklari::TSahiplik> sahiplik;
    try {
        durduysa();
        sahiplik = TAktarimArtiklari::Sahiplen(aAyarlar, yeniAd);
        kaynak = std::make_unique<TFirebirdVeritabani>(aFirebirdDosyasi, kopyaIlerleme);
        kopyaIlerleme(QStringLiteral("Mirandol veritabanının sürümü denetleniyor"), 0, 1);
        kaynak->SurumuDogrula();
        kopyaIlerleme(QStringLiteral("Mirandol veritabanının sürümü denetleniyor"), 1, 1);

        if (!TPgArchive::IsPlainName(yeniAd))
            throw Exception(QStringLiteral("Veritabanı adı uygun değil: %1").arg(aAyarlar.DatabaseName()));
        yeni.SetDatabaseName(yeniAd);
        durduysa();
        aAktarim.AddLog(QStringLiteral("Yeni veritabanı oluşturuluyor: %1").arg(yeniAd));
        // A stop during the build undoes it (the new database is dropped there).
        TDBConnectionChecks::CreateNewDatabase(yeni, true, kurulumIlerleme);
    } catch (const std::exception &) {
        if (!aAktarim.Durduruldu())
            throw;
        durduGunlugu();
        throw Exception(TDataAktarim::DurdurulduMesaji);
    }
    if (geri.AdimBasligi)
        geri.AdimBasligi(QString());
    if (geri.SatirGostergesi)
        geri.SatirGostergesi(0, 1);

    bool basarili = false;
    try {
        durduysa();
        {
            auto baglanti = TDBConnection::CreateUniConnection(yeni.GetConnectionString());
            if (!baglanti->Connected())
                baglanti->Connect();
            QSqlDatabase db = baglanti->Database();
            // "Durdur" cancels the statement this connection runs (the
            // copy's, the steps' opening queries over the large tables).
            const TSorguIptali::TKayit iptal = aAktarim.IptalEdilebilir(db);
            aAktarim.AraVeritabaniniHazirla(*kaynak, db);
            kalmora::orm::ObjectManager manager(baglanti->Orm(), true);
            basarili = aAktarim.AdimlariCalistir(db, manager);
        }
        if (!basarili)
            throw Exception(aAktarim.Durduruldu() ? TDataAktarim::DurdurulduMesaji : HataMesaji);
    } catch (const std::exception &e) {
        const auto *ex = dynamic_cast<const Exception *>(&e);
        const QString metin = ex ? ex->Message() : QString::fromUtf8(e.what());
        // A statement the stop cancelled failed because of the stop.
        const bool durdu = aAktarim.Durduruldu();
        if (durdu)
            durduGunlugu();
        else if (metin != HataMesaji)
            aAktarim.AddLog(metin);
        // The program's database was never touched; the new one goes.
        if (aBirak)
            aBirak(yeniAd);
        else
            TPgArchive::DropDatabaseIfExists(aAyarlar, yeniAd);
        if (durdu)
            throw Exception(TDataAktarim::DurdurulduMesaji);
        throw;
    }
    const QString eski = TPgArchive::ReplaceDatabase(aAyarlar, yeniAd, true);
    aAktarim.AddLog(eski.isEmpty() ? QStringLiteral("Veritabanı yerine kondu")
                                   : QStringLiteral("Veritabanı yerine kondu; eskisi: %1").arg(eski));
    // Only now, with the new database in use, the old program loses its
    // stored web-service password; a refusal is told, the transfer stands.
    try {
        TFirebirdVeritabani::WebServisSifresiniSil(aFirebirdDosyasi);
    } catch (const Exception &e) {
        aAktarim.AddLog(e.Message());
        if (aUyari)
            *aUyari = e.Message();
    }
    return eski;
}
