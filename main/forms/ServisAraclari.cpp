#include "main/forms/ServisAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"
#include "common/widgets/ProgressForms.h"
#include "data/AppManager.h"
#include "data/DovizService.h"
#include "data/EczaneParametreleri.h"
#include "data/KullaniciService.h"
#include "data/ParametreService.h"
#include "db/BackupDatabase.h"
#include "db/DBConnectionChecks.h"
#include "db/DBFeeder.h"
#include "db/DM.h"
#include "db/TeshisKodlari.h"
#include "db/ForeignKeyConstraints.h"
#include "db/UpgradeCodeSteps.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/Connection.h"
#include "db/VeriDuzeltme.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "db/forms/FVeritabaniSemaFarklari.h"
#include "data/Stok.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokService.h"
#include "platform/orm/ObjectManager.h"
#include "main/forms/FMain.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QCursor>
#include <QMetaObject>

namespace ServisAraclari {

namespace {

QString metni(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The kept connection settings, or Exception when there are none.
std::unique_ptr<TConnectionConfiguration> ayarlar()
{
    auto settings = TDBConnection::LoadConnectionConfiguration();
    if (!settings)
        throw Exception(QStringLiteral("Bağlantı Ayarları Bulunamadı!"));
    return settings;
}

// The engine's database operations answer false after showing their error.
void basarili(bool aSonuc, const QString &aAdim)
{
    if (!aSonuc)
        throw Exception(aAdim + QStringLiteral(" başarısız oldu!"));
}

bool onay(const QString &aMetin) { return Tools::ConfirmationDialog(QStringLiteral("Onay"), aMetin, mbNo); }

// The plain message box of the database items.
void bilgi(const QString &aMetin) { Tools::MessageDialog(QStringLiteral("Kalmora"), aMetin); }

void parametreDegistir(const std::function<void(TEczaneParametreleri &)> &aDegisiklik)
{
    // Only the member changed: another workstation's change meanwhile stays.
    TEczaneParametreleriService service(true);
    service.UpdateParametre(aDegisiklik);
    TAppManager::GetInstance().EczaneParametreleriniYukle();
}

void komut(const char *aAd, std::function<void()> aIs)
{
    TFMain::SetCommand(QString::fromUtf8(aAd), [is = std::move(aIs)](TFMain &) { is(); });
}

void veritabaniOlustur()
{
    const auto settings = ayarlar();
    if (TDBConnection::BuildDatabaseSchema(*settings))
        bilgi(QStringLiteral("Database Oluşturuldu!"));
}

void veritabaniGuncelle()
{
    const auto settings = ayarlar();
    if (TDBConnection::UpdateDatabaseSchema(*settings))
        bilgi(QStringLiteral("Database Güncellendi!"));
}

void veritabaniSil()
{
    if (Tools::CreateCustomDialog(QStringLiteral("Uyarı"), QStringLiteral("Database Silinecek Onaylıyor musunuz?"),
                                  {mbYes, mbNo}, {})
        != mrYes)
        return;
    const auto settings = ayarlar();
    if (TDBConnection::DestroyDatabaseSchema(*settings))
        bilgi(QStringLiteral("Database Silindi!"));
}

void veritabaniKontrol()
{
    const auto settings = ayarlar();
    QStringList warnings, errors, actions;
    if (TDBConnectionChecks::ValidateDatabaseSchema(*settings, &warnings, &errors, &actions, nullptr)
        == dbcrDatabaseSchemaValid) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Veritabanı Güncel!"));
        return;
    }
    const QStringList noScript;
    TFVeritabaniSemaFarklari::Execute(&warnings, &errors, &actions, &noScript);
}

void veritabaniNesneleri()
{
    const auto settings = ayarlar();
    if (TDBConnection::CreateDatabaseObjects(*settings))
        bilgi(QStringLiteral("Database Objects Yeniden Oluşturuldu!"));
}

void raporTasarimlari()
{
    if (Tools::CreateCustomDialog(QStringLiteral("Uyarı"),
                                  QStringLiteral("Varsayılan Rapor Tasarımları Yeniden Yüklenecektir! Onaylıyormusunuz?"),
                                  {mbYes, mbNo}, {})
        != mrYes)
        return;
    if (DM) {
        DM->StoreReportDesignsToDatabase(true);
        DM->StoreFormReportDesignsToDatabase(true);
    }
}

void veritabaniYedekle()
{
    TDatabaseBackup::BackupDatabase(nullptr,
                                    TDatabaseBackup::BackupFolder()
                                        + TDatabaseBackup::GenerateBackupFilename(QStringLiteral("SERVIS")),
                                    false, false, false, false);
}

void ornekKayitlar()
{
    if (!onay(QStringLiteral("Database Silinecek ve Yeniden Oluşturulacak! Onaylıyor musunuz?")))
        return;
    const bool adresler = onay(QStringLiteral("Ülke, Şehir ve İlçe Kayıtlarınında Oluşturulmasını İster misiniz?"));
    OrnekVeritabaniOlustur(
        OrnekVeritabaniAdimlari(),
        [] {
            // The super user the initial records wrote takes over.
            TKullaniciService service(true);
            TKullanici *k = service.GetByKod(QStringLiteral("norvik"));
            if (!k)
                throw Exception(QStringLiteral("Başlangıç kullanıcısı bulunamadı!"));
            TAppManager::GetInstance().SetAktifKullanici(k);
        },
        [adresler] {
            // The feeder reports from its worker thread; the window lives on this one.
            return TDBFeeder::GetInstance().CreateSampleEntities(adresler, [](const QString &aText, double aPosition) {
                QMetaObject::invokeMethod(qApp, [aText, aPosition] { TFWaiting::SetMessage(aText, aPosition); },
                                          Qt::QueuedConnection);
            });
        });
}

// A connection of its own on the kept settings' database.
std::unique_ptr<TDataConnection> baglanti()
{
    auto c = TDBConnection::CreateUniConnection(ayarlar()->GetConnectionString());
    c->Connect();
    return c;
}

void foreignKey(void (*aIslem)(QSqlDatabase &), const QString &aSonuc)
{
    auto c = baglanti();
    aIslem(c->Database());
    Tools::MessageDialog(QStringLiteral("Bilgi"), aSonuc);
}

void veriDuzeltme(bool aHkp)
{
    const QString soru = aHkp
        ? QStringLiteral("HKP Farkından Dolayı Oluşan Reçeteye Ait Borç Hareketinin Tutarı İle Tahsilat Hareketinin "
                         "Tutarı Eşitlenecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?")
        : QStringLiteral("Reçeteye Ait Borç Hareketinin Cari Bilgisi İle Reçete Üzerindeki Hasta Bilgisi Farklı Olan "
                         "Reçeteler Düzeltilecektir!\r\n\r\nONAYLIYOR MUSUNUZ ?");
    if (!onay(soru))
        return;
    TVeriDuzeltme araclar;
    if (aHkp)
        araclar.HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme();
    else
        araclar.ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme();
}

void adresBilgileri()
{
    if (onay(QStringLiteral("Ülke-Şehir-Mahalle-Semt Bilgileri güncellenecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?")) && DM)
        DM->UlkeSehirMahalleSemtBilgileriniGuncelle();
}

const char *const kKomutlar[] = {
    "miCreateDatabase",     "miUpdateDatabase",          "miDropDatabase",           "miVerifyDatabase",
    "miRecreateReportDesigns", "miRecreateDatabaseObjects", "miFeedDatabase",        "miBackupDatabase",
    "btnCetasSessionSifirla", "btnItsTokenSifirla",      "btnKdvDegisimCalistir",    "btnKurBilgileriGuncelle",
    "miReceteBorcHareketiDuzeltici", "miHKPFarkindanOlusanHataliCKBHareketleriniDuzeltme", "miAdresBilgileri",
    "btnStokTipleriniEsitle", "btnRenkliReceteDosyasiOlustur", "miBackupForeignKeys", "miDropForeignKeys", "miRestoreForeignKeys", "miEBelgeYonetimiYetkisiEkle",
};

} // namespace

QList<TAdim> OrnekVeritabaniAdimlari()
{
    return {
        {QStringLiteral("Veritabanı Şemasını Sil"),
         [] { basarili(TDBConnection::DestroyDatabaseSchema(*ayarlar()), QStringLiteral("Veritabanı şemasını silme")); }},
        {QStringLiteral("Veritabanı Şemasını Oluştur"),
         [] { basarili(TDBConnection::BuildDatabaseSchema(*ayarlar()), QStringLiteral("Veritabanı şemasını oluşturma")); }},
        {QStringLiteral("Veritabanı Method'larını Oluştur"),
         [] { basarili(TDBConnection::CreateDatabaseObjects(*ayarlar()), QStringLiteral("Veritabanı nesnelerini oluşturma")); }},
        {QStringLiteral("Rapor Tasarımları"),
         [] {
             if (DM) {
                 DM->StoreReportDesignsToDatabase(true);
                 DM->StoreFormReportDesignsToDatabase(true);
             }
         }},
        {QStringLiteral("Teşhis Kodları"),
         [] {
             auto c = TDBConnection::CreateUniConnection(ayarlar()->GetConnectionString());
             TTeshisKodlari::ImportTeshisKodlari(c->Database());
         }},
        {QStringLiteral("Başlangıç Kayıtları"),
         [] { basarili(TDBFeeder::GetInstance().CreateInitialEntities(), QStringLiteral("Başlangıç kayıtlarını oluşturma")); }},
    };
}

bool OrnekVeritabaniOlustur(const QList<TAdim> &aAdimlar, const std::function<void()> &aAktifKullaniciyiDegistir,
                            const std::function<bool()> &aOrnekKayitlar)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    TFWaiting::Execute(nullptr, 100, true);
    TFWaiting::SetMessage(QStringLiteral("Veritabanı Yeniden Oluşturuluyor..."), 0);
    // Whatever stops the run closes the waiting window: it has no close box.
    auto bitir = [](bool aBasarili) {
        QApplication::restoreOverrideCursor();
        if (aBasarili) {
            TFWaiting::SetMessage(QStringLiteral("Örnek Kayıtlar Oluşturuldu..."), 100);
            TFWaiting::Finished();
        } else {
            TFWaiting::FClose();
        }
        return aBasarili;
    };
    try {
        for (const TAdim &adim : aAdimlar)
            adim.Calistir();
    } catch (const std::exception &e) {
        bitir(false);
        Tools::MessageDialog(QStringLiteral("Creation Exception"), metni(e));
        return false;
    }
    try {
        aAktifKullaniciyiDegistir();
        // The feeder has said why when it stops.
        return bitir(aOrnekKayitlar());
    } catch (const std::exception &e) {
        bitir(false);
        Tools::MessageDialog(QStringLiteral("Creation Exception"), metni(e));
        return false;
    }
}

void EBelgeYonetimiYetkisiEkle()
{
    auto c = baglanti();
    kalmora::orm::Connection &orm = c->Orm();
    auto tx = orm.BeginTransaction();
    // The same rights the data upgrade adds, for a database that missed them.
    TUpgradeCodeSteps::YetkiEkle(orm, QStringLiteral("kalmora.satışlar"), QStringLiteral("kalmora.satışlar.ebelgeyönetimi"),
                                 QStringLiteral("E-Belge Yönetimi"), true);
    TUpgradeCodeSteps::YetkiEkle(orm, QStringLiteral("kalmora.satışlar.ebelgeyönetimi"),
                                 QStringLiteral("kalmora.satışlar.ebelgeyönetimi.görüntüle"), QStringLiteral("Görüntüle"),
                                 true);
    tx->Commit();
}

int StokTipleriniEsitle()
{
    int sayi = 0;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Stok Tipi Eşitleme"), QStringLiteral("Stoklar Güncelleniyor..."), 0, true,
        [&sayi](TDataConnection &aConnection, IProgress &aProgress) {
            QList<int> idler;
            {
                kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
                TStokService stoklar(manager);
                for (const TStok *s : stoklar.GetStokTipiUyumsuzOlanlar())
                    idler << s->Id();
            }
            aProgress.SetMax(int(idler.size()));
            for (const int id : idler) {
                if (aProgress.Aborted())
                    throw EAbort();
                // A fresh service per product: each is saved on its own.
                kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
                TStokService stoklar(manager);
                stoklar.Load(id);
                TStok *stok = stoklar.Entity();
                if (!stok || !stok->UrunGrubu())
                    continue;
                stok->SetStokTipi(stok->UrunGrubu()->StokTipi());
                stoklar.Save();
                ++sayi;
                aProgress.Update(sayi, stok->UrunAdi());
            }
        });
    return sayi;
}

QString SagaYasla(const QString &aDeger, int aGenislik)
{
    return aDeger.trimmed().rightJustified(aGenislik, u' ', true);
}

QStringList RenkliReceteListesi(const QList<TStok *> &aStoklar)
{
    QStringList satirlar{QStringLiteral("[BARKOD][UYARI_TIPI]")};
    for (const TStok *s : aStoklar)
        for (const QString &barkod : {s->Barkod1(), s->Barkod2(), s->Barkod3(), s->Barkod4(), s->Barkod5(),
                                      s->Barkod6(), s->Barkod7(), s->Barkod8(), s->Barkod9(), s->Barkod10()})
            if (!barkod.trimmed().isEmpty())
                satirlar << u'[' + SagaYasla(barkod, 13) + QStringLiteral("][")
                        + QString::number(int(s->RReceteUyariTip())) + u']';
    return satirlar;
}

QString ListeKlasoru()
{
    QString klasor = Tools::LoadLocalSettingAsString(QStringLiteral("ReferansListeKlasoru"), QString());
    if (klasor.isEmpty())
        klasor = TDBConnection::DataFolder();
    return QDir::cleanPath(klasor) + u'/';
}

QString RenkliReceteListesiOlustur(const QString &aKlasor)
{
    QStringList satirlar;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Renkli Reçete Dosyası Oluşturma"), QStringLiteral("Dosya Oluşturuluyor..."), 0, false,
        [&satirlar](TDataConnection &aConnection, IProgress &) {
            kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
            TStokService stoklar(manager);
            satirlar = RenkliReceteListesi(stoklar.GetRReceteGirisUyariStokList());
        });
    QDir().mkpath(aKlasor);
    const QString dosya = QDir(aKlasor).filePath(QStringLiteral("renklireceteliste.txt"));
    // A list cut short never replaces the previous one.
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Exception(dosya + QStringLiteral(" yazılamadı: ") + f.errorString());
    f.write((satirlar.join(u'\n') + u'\n').toUtf8());
    if (!f.commit())
        throw Exception(dosya + QStringLiteral(" yazılamadı: ") + f.errorString());
    return dosya;
}

void CetasSessionSifirla()
{
    parametreDegistir([](TEczaneParametreleri &p) { p.CetasSession.clear(); });
}

void ItsTokenSifirla()
{
    parametreDegistir([](TEczaneParametreleri &p) { p.ItsToken.clear(); });
}

void KdvDegisimCalistir()
{
    parametreDegistir([](TEczaneParametreleri &p) { p.KdvDegisimCalistir = true; });
}

int KurBilgileriniGuncelle(const QUrl &aAdres)
{
    const QList<Tools::TKurBilgisiDto> kurlar
        = Tools::GetTCMBGunlukKur(QString(), aAdres.isEmpty() ? Tools::TCMBGunlukKurAdresi() : aAdres);
    TDovizService service(true);
    for (const Tools::TKurBilgisiDto &kur : kurlar)
        service.AddUpdateKurDegeri(kur.CurrencyCode, kur.CurrencyName, kur.CurrencyDate, kur.CurrencyValue);
    return int(kurlar.size());
}

void Register()
{
    komut("miCreateDatabase", veritabaniOlustur);
    komut("miUpdateDatabase", veritabaniGuncelle);
    komut("miDropDatabase", veritabaniSil);
    komut("miVerifyDatabase", veritabaniKontrol);
    komut("miRecreateReportDesigns", raporTasarimlari);
    komut("miRecreateDatabaseObjects", veritabaniNesneleri);
    komut("miFeedDatabase", ornekKayitlar);
    komut("miBackupDatabase", veritabaniYedekle);
    komut("btnCetasSessionSifirla", [] {
        CetasSessionSifirla();
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QStringLiteral("Session Sıfırlandı."));
    });
    komut("btnItsTokenSifirla", [] {
        ItsTokenSifirla();
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QStringLiteral("ITS TOKEN Sıfırlandı."));
    });
    komut("btnKdvDegisimCalistir", [] {
        KdvDegisimCalistir();
        Tools::MessageDialog(QStringLiteral("Tamamlandı"),
                             QStringLiteral("Kalmora yeniden başlatıldığında KDV Değişim işlemi başlatılacak"));
    });
    komut("btnKurBilgileriGuncelle", [] {
        KurBilgileriniGuncelle();
        if (TFMain *main = TFMain::FMain())
            if (QAction *resimler = main->MenuItem(QStringLiteral("btnUrunResimleriniIndir")))
                resimler->setVisible(true);
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Kur Bilgileri Güncellendi!"));
    });
    komut("miReceteBorcHareketiDuzeltici", [] { veriDuzeltme(false); });
    komut("miHKPFarkindanOlusanHataliCKBHareketleriniDuzeltme", [] { veriDuzeltme(true); });
    komut("miAdresBilgileri", adresBilgileri);
    komut("btnRenkliReceteDosyasiOlustur", [] {
        if (!onay(QStringLiteral("Renkli Reçete Dosyası Oluşturma İşlemi Başlatalıcaktır! Onaylıyor musunuz?")))
            return;
        const QString dosya = RenkliReceteListesiOlustur(ListeKlasoru());
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QDir::toNativeSeparators(dosya) + QStringLiteral(" oluşturuldu."));
    });
    komut("btnStokTipleriniEsitle", [] {
        if (!onay(QStringLiteral("Ürün Gruplarının Stok Tipleri Stok Kartlarına Aktarılacaktır. Onaylıyor musunuz?")))
            return;
        try {
            StokTipleriniEsitle();
        } catch (const EAbort &) {
            return;
        }
        Tools::MessageDialog(QStringLiteral("Stok Tipi Eşitleme"), QStringLiteral("Stok Tipi Eşitleme Tamamlandı!"));
    });
    komut("miBackupForeignKeys", [] {
        foreignKey(&TForeignKeyConstraints::ExecuteBackupForeignKeyConstraintsScript,
                   QStringLiteral("ForeignKey Constraints Yedeklendi!"));
    });
    komut("miDropForeignKeys", [] {
        if (onay(QStringLiteral("Tüm ForeignKey Constraints Tanımlamaları Silinecek! Onaylıyormusunuz?")))
            foreignKey(&TForeignKeyConstraints::ExecuteDropForeignKeyConstraintsScript,
                       QStringLiteral("ForeignKey Constraints Silindi!"));
    });
    komut("miRestoreForeignKeys", [] {
        foreignKey(&TForeignKeyConstraints::ExecuteAddForeignKeyConstraintsFromBackupScript,
                   QStringLiteral("ForeignKey Constraints Yeniden Oluşturuldu!"));
    });
    komut("miEBelgeYonetimiYetkisiEkle", [] {
        if (!onay(QStringLiteral("E-Belge Yönetimi Yetki Kodu Eklenecek.\r\n\r\nONAYLIYOR MUSUNUZ ?")))
            return;
        EBelgeYonetimiYetkisiEkle();
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Yetki kodu başarıyla eklendi"));
    });
}

void Unregister()
{
    for (const char *ad : kKomutlar)
        TFMain::SetCommand(QString::fromUtf8(ad), {});
}

} // namespace ServisAraclari
