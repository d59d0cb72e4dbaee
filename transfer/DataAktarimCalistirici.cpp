#include "transfer/DataAktarimCalistirici.h"

#include "common/ApplicationExceptions.h"
#include "db/DBConnectionChecks.h"
#include "db/PgArchive.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "transfer/DataAktarim.h"
#include "transfer/FirebirdVeritabani.h"

#include <QDateTime>
#include <QRandomGenerator>

const QString TDataAktarimCalistirici::HataMesaji = QStringLiteral("Aktarım sırasında hata oluştu");

QString TDataAktarimCalistirici::Calistir(const TConnectionConfiguration &aAyarlar, const QString &aFirebirdDosyasi,
                                          TDataAktarim &aAktarim, QString *aUyari,
                                          const std::function<void(const QString &)> &aBirak)
{
    // The old file first: nothing is built for a file that cannot be read.
    TFirebirdVeritabani kaynak(aFirebirdDosyasi);
    kaynak.SurumuDogrula();

    TConnectionConfiguration yeni = aAyarlar;
    const QString yeniAd = QStringLiteral("%1_aktarim_%2_%3")
                               .arg(aAyarlar.DatabaseName().left(30).toLower())
                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
                               .arg(QRandomGenerator::global()->bounded(100000));
    if (!TPgArchive::IsPlainName(yeniAd))
        throw Exception(QStringLiteral("Veritabanı adı uygun değil: %1").arg(aAyarlar.DatabaseName()));
    yeni.SetDatabaseName(yeniAd);
    const auto durduysa = [&aAktarim] {
        if (aAktarim.Durduruldu())
            throw Exception(QStringLiteral("Aktarım durduruldu."));
    };
    durduysa();
    aAktarim.AddLog(QStringLiteral("Yeni veritabanı oluşturuluyor: %1").arg(yeniAd));
    TDBConnectionChecks::CreateNewDatabase(yeni, true);

    bool basarili = false;
    try {
        // A stop asked while the schema was built ends the run here.
        durduysa();
        {
            auto baglanti = TDBConnection::CreateUniConnection(yeni.GetConnectionString());
            if (!baglanti->Connected())
                baglanti->Connect();
            QSqlDatabase db = baglanti->Database();
            aAktarim.AraVeritabaniniHazirla(kaynak, db);
            kalmora::orm::ObjectManager manager(baglanti->Orm(), true);
            basarili = aAktarim.AdimlariCalistir(db, manager);
        }
        if (!basarili)
            throw Exception(HataMesaji);
    } catch (const std::exception &e) {
        if (!basarili && !dynamic_cast<const Exception *>(&e))
            aAktarim.AddLog(QString::fromUtf8(e.what()));
        else if (const auto *ex = dynamic_cast<const Exception *>(&e); ex && ex->Message() != HataMesaji)
            aAktarim.AddLog(ex->Message());
        // The program's database was never touched; the new one goes.
        if (aBirak)
            aBirak(yeniAd);
        else
            TPgArchive::DropDatabaseIfExists(aAyarlar, yeniAd);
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
