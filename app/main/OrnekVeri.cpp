// The developers' sample database behind "./dev.sh sample": the local
// database made as a first start makes it (set-up mode, questions answered
// unattended, no window), then the sample records of the service menu's
// "Veritabanına Örnek Kayıtlar Oluştur" as the initial user. A database that
// holds products already is left as it is. The program is started on it
// afterwards by dev.sh.

#include "app/KalmoraProgram.h"
#include "app/wiring/Wiring.h"
#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/YetkiManager.h"
#include "db/DBFeeder.h"
#include "db/DM.h"
#include "db/connection/DBConnection.h"
#include "db/forms/FBaglantiAyarlari.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // it opens no window
    TKalmoraProgram::PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalmora"));
    int result = 1;
    try {
        TAppManager &app = TAppManager::GetInstance();
        // Set-up only for a first start: on an existing database it would offer to build it anew.
        const bool firstStart = !QFile::exists(TDBConnection::ConfigurationFileName());
        app.SetIsInSetupMode(firstStart);
        TDM dm;
        kalmora::app::TWiring wiring(&dm, kalmora::app::TWiring::EngineOnly);
        if (!TFBaglantiAyarlari::CheckStartupDatabase())
            throw Exception(QStringLiteral("Yerel veritabanı hazırlanamadı."));
        auto connection = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
        connection->Connect();
        QSqlQuery count(connection->Database());
        if (count.exec(QStringLiteral("SELECT count(*) FROM STOK")) && count.next() && count.value(0).toInt() > 0) {
            std::printf("Örnek veritabanı hazır (%d ürün).\n", count.value(0).toInt());
            result = 0;
        } else {
            TKullaniciService users(true);
            TKullanici *initial = users.GetByKod(QStringLiteral("norvik"));
            if (!initial)
                throw Exception(QStringLiteral("Başlangıç kullanıcısı bulunamadı!"));
            app.SetAktifKullanici(initial);
            TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(initial->Id(), initial->isSuperKullanici(), false);
            const bool ok = TDBFeeder::GetInstance().CreateSampleEntities(nullptr, [](const QString &aText, double) {
                std::printf("%s\n", qPrintable(aText));
                std::fflush(stdout);
            });
            app.SetAktifKullanici(nullptr);
            result = ok ? 0 : 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    TDBConnection::FreeInstance();
    TAppManager::FreeInstance();
    return result;
}
