/*
 * Puts the service menu's tools behind named main-window commands and holds the work they do:
 * schema operations, data repairs, reference lists, spreadsheet imports, downloads and parameter
 * resets. Register ties menu names to small functions that ask, run and report. Longer database
 * jobs go through RunInWorker, which hands them a connection and a progress object, and their
 * results come back through captured local variables. Failures travel as exceptions; EAbort stands
 * for a run the user stopped and is swallowed by the commands that expect it.
 */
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
#include "data/YetkiManager.h"
#include "data/ParametreService.h"
#include "data/VeritabaniHatasi.h"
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
#include "main/ReferansDosyaIndirme.h"
#include "common/ToolsSettings.h"
#include "data/GrupBase.h"
#include "db/forms/FOrmWatcher.h"
#include "stock/FiyatSunucusu.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDir>
#include <QSaveFile>
#include <QCursor>
#include <QMetaObject>

namespace ServisAraclari {

namespace {

QString metni(const std::exception &e) { return HataMesaji(e); }

// The kept connection settings, or Exception when there are none.
std::unique_ptr<TConnectionConfiguration> ayarlar()
{
    // Callers dereference the result at once, so a missing configuration becomes an exception here
    // and never a null pointer.
    auto settings = TDBConnection::LoadConnectionConfiguration();
    if (!settings)
        throw Exception(QStringLiteral("Bağlantı Ayarları Bulunamadı!"));
    return settings;
}

// The engine's database operations answer false after showing their error.
void basarili(bool aSonuc, const QString &aAdim)
{
    // Turns a false answer into an exception, which is what stops the step list in
    // OrnekVeritabaniOlustur.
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
    // Loads the parameters again after the change; otherwise the running program would go on with
    // the values it read earlier.
    TAppManager::GetInstance().EczaneParametreleriniYukle();
}

// The two overloads are told apart by what the callable accepts: std::function takes only a
// callable that fits its signature, so a function without parameters lands here and one taking TDM
// & in the other.
void komut(THookRegistrations &aKayitlar, const char *aAd, std::function<void()> aIs)
{
    aKayitlar << TFMain::SetCommand(QString::fromUtf8(aAd), [is = std::move(aIs)](TFMain &) { is(); });
}

// A tool that works on the main window's data module (nothing without one).
void komut(THookRegistrations &aKayitlar, const char *aAd, std::function<void(TDM &)> aIs)
{
    aKayitlar << TFMain::SetCommand(QString::fromUtf8(aAd), [is = std::move(aIs)](TFMain &aMain) {
        if (TDM *dm = aMain.DM())
            is(*dm);
    });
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
    // Anything but an explicit Yes, closing the box included, leaves the database untouched.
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
    // The check fills the three lists, which are shown only when the schema is not valid.
    if (TDBConnectionChecks::ValidateDatabaseSchema(*settings, &warnings, &errors, &actions, nullptr)
        == dbcrDatabaseSchemaValid) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Veritabanı Güncel!"));
        return;
    }
    // No script was collected above, so the window gets an empty list in its place.
    const QStringList noScript;
    TFVeritabaniSemaFarklari::Execute(&warnings, &errors, &actions, &noScript);
}

void veritabaniNesneleri()
{
    const auto settings = ayarlar();
    if (TDBConnection::CreateDatabaseObjects(*settings))
        bilgi(QStringLiteral("Database Objects Yeniden Oluşturuldu!"));
}

void raporTasarimlari(TDM &aDM)
{
    if (Tools::CreateCustomDialog(QStringLiteral("Uyarı"),
                                  QStringLiteral("Varsayılan Rapor Tasarımları Yeniden Yüklenecektir! Onaylıyormusunuz?"),
                                  {mbYes, mbNo}, {})
        != mrYes)
        return;
    aDM.StoreReportDesignsToDatabase(true);
    aDM.StoreFormReportDesignsToDatabase(true);
}

void veritabaniYedekle()
{
    TDatabaseBackup::BackupDatabase(nullptr,
                                    TDatabaseBackup::BackupFolder()
                                        + TDatabaseBackup::GenerateBackupFilename(QStringLiteral("SERVIS")),
                                    false, false, false, false);
}

void ornekKayitlar(TDM &aDM)
{
    if (!onay(QStringLiteral("Database Silinecek ve Yeniden Oluşturulacak! Onaylıyor musunuz?")))
        return;
    // Asked before the run begins, because from then on the waiting window and the busy cursor are
    // up. The answer only affects the sample records.
    const bool adresler = onay(QStringLiteral("Ülke, Şehir ve İlçe Kayıtlarınında Oluşturulmasını İster misiniz?"));
    OrnekVeritabaniOlustur(
        OrnekVeritabaniAdimlari(aDM),
        [] {
            // The super user the initial records wrote takes over.
            TKullaniciService service(true);
            TKullanici *k = service.GetByKod(QStringLiteral("norvik"));
            // The user is written by the initial-records step. If it is missing, the exception
            // ends the run in OrnekVeritabaniOlustur, which closes the waiting window and shows
            // the text.
            if (!k)
                throw Exception(QStringLiteral("Başlangıç kullanıcısı bulunamadı!"));
            TAppManager::GetInstance().SetAktifKullanici(k);
            // Its rights, not those of whoever was logged in on the old database.
            TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(k->Id(), k->isSuperKullanici(), false);
        },
        [&aDM, adresler] {
            // The feeder reports from its worker thread; the window lives on this one.
            return TDBFeeder::GetInstance().CreateSampleEntities(adresler ? &aDM : nullptr, [](const QString &aText,
                                                                                                double aPosition) {
                // Text and position are captured by value, as the queued call runs after the
                // worker has moved on. With qApp as the context object it runs in the main thread.
                QMetaObject::invokeMethod(qApp, [aText, aPosition] { TFWaiting::SetMessage(aText, aPosition); },
                                          Qt::QueuedConnection);
            });
        });
}

// A connection of its own on the kept settings' database.
std::unique_ptr<TDataConnection> baglanti()
{
    auto c = TDBConnection::CreateUniConnection(ayarlar()->GetConnectionString());
    // Callers receive the connection already open and own it; whatever they build on it must not
    // outlive the pointer.
    c->Connect();
    return c;
}

void foreignKey(void (*aIslem)(QSqlDatabase &), const QString &aSonuc)
{
    // Kept in a local variable so that the connection lives until the script has ended. An
    // exception from the script skips the success message.
    auto c = baglanti();
    aIslem(c->Database());
    Tools::MessageDialog(QStringLiteral("Bilgi"), aSonuc);
}

void veriDuzeltme(bool aHkp)
{
    // The same flag picks the question and the repair below; the two choices must stay in step, or
    // the user would confirm one repair and get the other.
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

void adresBilgileri(TDM &aDM)
{
    if (onay(QStringLiteral("Ülke-Şehir-Mahalle-Semt Bilgileri güncellenecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?")))
        aDM.UlkeSehirMahalleSemtBilgileriniGuncelle();
}


} // namespace

QList<TAdim> OrnekVeritabaniAdimlari(TDM &aDM)
{
    // The order matters: the schema is dropped, built again and given its database objects before
    // the report designs, diagnosis codes and initial records are written into it. Steps that need
    // the connection settings load them afresh when they run. The list holds a reference to aDM
    // and so must not outlive it.
    return {
        {QStringLiteral("Veritabanı Şemasını Sil"),
         [] { basarili(TDBConnection::DestroyDatabaseSchema(*ayarlar()), QStringLiteral("Veritabanı şemasını silme")); }},
        {QStringLiteral("Veritabanı Şemasını Oluştur"),
         [] { basarili(TDBConnection::BuildDatabaseSchema(*ayarlar()), QStringLiteral("Veritabanı şemasını oluşturma")); }},
        {QStringLiteral("Veritabanı Method'larını Oluştur"),
         [] { basarili(TDBConnection::CreateDatabaseObjects(*ayarlar()), QStringLiteral("Veritabanı nesnelerini oluşturma")); }},
        {QStringLiteral("Rapor Tasarımları"),
         [&aDM] {
             aDM.StoreReportDesignsToDatabase(true);
             aDM.StoreFormReportDesignsToDatabase(true);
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
    // Qt stacks override cursors, so each set needs one restore. Each way out below therefore goes
    // through bitir exactly once.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    TFWaiting::Execute(nullptr, 100, true);
    TFWaiting::SetMessage(QStringLiteral("Veritabanı Yeniden Oluşturuluyor..."), 0);
    // Whatever stops the run closes the waiting window: it has no close box.
    auto bitir = [](bool aBasarili) {
        QApplication::restoreOverrideCursor();
        // Success ends on a full bar through Finished; a stopped run closes the window directly.
        if (aBasarili) {
            TFWaiting::SetMessage(QStringLiteral("Örnek Kayıtlar Oluşturuldu..."), 100);
            TFWaiting::Finished();
        } else {
            TFWaiting::FClose();
        }
        return aBasarili;
    };
    try {
        // Steps run one after another in the caller's thread, and the first exception skips the
        // rest. What earlier steps did stays done: a failure in the second step leaves the schema
        // dropped.
        for (const TAdim &adim : aAdimlar)
            adim.Calistir();
    } catch (const std::exception &e) {
        // Comes before the message, so the error box does not open while the waiting window and
        // the busy cursor are still up.
        bitir(false);
        Tools::MessageDialog(QStringLiteral("Creation Exception"), metni(e));
        return false;
    }
    try {
        // Reached only when all steps have succeeded. The user is switched before the sample
        // records are made, and an exception from either function ends in the catch below.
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
    // Both rights are committed together. The first call adds the node that the second names as
    // its parent, so their order matters.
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
    // Counts products saved, not products found: with five ids, one of which has lost its product
    // group, the result is 4.
    int sayi = 0;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Stok Tipi Eşitleme"), QStringLiteral("Stoklar Güncelleniyor..."), 0, true,
        [&sayi](TDataConnection &aConnection, IProgress &aProgress) {
            // The first pass collects only ids. Its manager ends with the inner block, so the
            // whole product list is not kept in memory while the second pass loads and saves one
            // product at a time.
            QList<int> idler;
            {
                kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
                TStokService stoklar(manager);
                for (const TStok *s : stoklar.GetStokTipiUyumsuzOlanlar())
                    idler << s->Id();
            }
            aProgress.SetMax(int(idler.size()));
            for (const int id : idler) {
                // Products saved before the stop keep their new type. A later run asks for the
                // mismatched ones again and so carries on with the rest.
                if (aProgress.Aborted())
                    throw EAbort();
                // A fresh service per product: each is saved on its own.
                kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
                TStokService stoklar(manager);
                stoklar.Load(id);
                TStok *stok = stoklar.Entity();
                // The product may have been deleted or may have lost its group since the ids were
                // read; it is passed over without counting.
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
    // Pads on the left and, because of the last argument, also cuts what is too long, keeping the
    // beginning. With width 5, "123" becomes two spaces and 123, while "1234567" becomes "12345".
    return aDeger.trimmed().rightJustified(aGenislik, u' ', true);
}

QStringList RenkliReceteListesi(const QList<TStok *> &aStoklar)
{
    // After the heading comes one line per filled barcode, so a product with three barcodes gives
    // three lines and one without gives none. Barcode 12345678 with warning type 2 is written as
    // "[     12345678][2]", five spaces filling it up to 13 characters.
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
    // An unset or empty setting falls back to the database's data folder.
    QString klasor = Tools::LoadLocalSettingAsString(QStringLiteral("ReferansListeKlasoru"), QString());
    if (klasor.isEmpty())
        klasor = TDBConnection::DataFolder();
    // cleanPath drops a closing slash and doubled ones, so a folder entered with or without it
    // gives the same result: "D:/Liste//" becomes "D:/Liste/".
    return QDir::cleanPath(klasor) + u'/';
}

namespace {

// A reference list read in a worker thread (the products by aOku) and
// written whole as aAd in aKlasor: a list cut short never replaces the
// previous one. The file's path.
QString listeyiYaz(const QString &aKlasor, const QString &aAd, const QString &aBaslik,
                   const std::function<QStringList(TStokService &)> &aOku)
{
    QStringList satirlar;
    // The job fills satirlar by reference and the lines after the call read it, so this relies on
    // RunInWorker returning only when the job has ended. aOku runs in the worker and must not
    // touch windows.
    TDBConnection::GetInstance().RunInWorker(
        aBaslik, QStringLiteral("Dosya Oluşturuluyor..."), 0, false,
        [&satirlar, &aOku](TDataConnection &aConnection, IProgress &) {
            kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
            TStokService stoklar(manager);
            satirlar = aOku(stoklar);
        });
    // The target folder may not exist yet, and QSaveFile would not create it.
    QDir().mkpath(aKlasor);
    const QString dosya = QDir(aKlasor).filePath(aAd);
    QSaveFile f(dosya);
    // Text mode writes the platform's own line ends, which on Windows makes each "\n" a "\r\n".
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Exception(dosya + QStringLiteral(" yazılamadı: ") + f.errorString());
    // The result of the write needs no test of its own: QSaveFile remembers a write error and
    // commit() then returns false.
    f.write((satirlar.join(u'\n') + u'\n').toUtf8());
    if (!f.commit())
        throw Exception(dosya + QStringLiteral(" yazılamadı: ") + f.errorString());
    return dosya;
}

// A field of the " | " list: a bar or a line break inside it would split the line.
QString listeAlani(const QString &aDeger)
{
    QString s = aDeger;
    // Each character is replaced one for one: "A|B", a carriage return, a line feed and "C" become
    // "A/B  C" with two spaces. Trimming comes last, so a break at either end disappears entirely.
    s.replace(u'|', u'/').replace(u'\r', u' ').replace(u'\n', u' ');
    return s.trimmed();
}

} // namespace

QString RenkliReceteListesiOlustur(const QString &aKlasor)
{
    // The products are turned into text inside the worker, while the manager that loaded them
    // still exists; only strings leave it.
    return listeyiYaz(aKlasor, QStringLiteral("renklireceteliste.txt"), QStringLiteral("Renkli Reçete Dosyası Oluşturma"),
                      [](TStokService &aStoklar) { return RenkliReceteListesi(aStoklar.GetRReceteGirisUyariStokList()); });
}

QStringList EtkenMaddeListesi(const QList<TStok *> &aStoklar)
{
    // Writes one line per product from its first barcode only, unlike the coloured-prescription
    // list, which uses all ten. Products without an ATC record are left out. An empty field still
    // keeps its bars, so the columns stay in place.
    QStringList satirlar{QStringLiteral("BARKOD | ATC KODU | ETKIN MADDE | SGK ESDEGER KODU")};
    for (const TStok *s : aStoklar)
        if (const TStokAtcKodu *atc = s->AtcKodu())
            satirlar << QStringList{listeAlani(s->Barkod1()), listeAlani(atc->Kod()), listeAlani(atc->Aciklama()),
                                    listeAlani(s->SgkKodu())}
                            .join(QStringLiteral(" | "));
    return satirlar;
}

QString EtkenMaddeListesiOlustur(const QString &aKlasor)
{
    return listeyiYaz(aKlasor, QStringLiteral("etkenmadde.txt"), QStringLiteral("Etken Madde Dosyası Oluşturma Oluşturma"),
                      [](TStokService &aStoklar) {
                          // The filter spares loading products that EtkenMaddeListesi would skip
                          // anyway. Ordering by Id keeps the lines in the same order from one run
                          // to the next.
                          return EtkenMaddeListesi(aStoklar.GetAll()
                                                       .Where(kalmora::orm::Prop(QStringLiteral("AtcKodu")).IsNotNull())
                                                       .OrderBy(QStringLiteral("Id"))
                                                       .List());
                      });
}

QStringList EtkenMaddeDosyasiniYukle(const QString &aProgramKlasoru)
{
    QStringList okunamayan;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Etken Madde Listesi"), QStringLiteral("Etken Madde Listesi Yükleniyor..."), 0, true,
        [&](TDataConnection &aConnection, IProgress &aProgress) {
            // Loading a file on disk asks nothing of the file server.
            const TFiyatSunucusu sunucu{QUrl()};
            // Declared after sunucu, which it is given, so that it is destroyed first.
            TReferansDosyaIndirme indirme(aConnection.Orm(), sunucu, aProgramKlasoru);
            okunamayan = indirme.EtkenMaddeDosyasiniYukle([&aProgress](int aToplam, int aKonum) {
                // Stopped: the list's transaction goes back whole.
                if (aProgress.Aborted())
                    throw EAbort();
                // The total is first known inside the callback, so the maximum is set on each call
                // along with the position.
                aProgress.SetMax(aToplam);
                aProgress.Update(aKonum, QString());
                return true;
            });
        });
    return okunamayan;
}

TStokTabloAktarim::TSonuc TabloAktar(TTabloAktarim aAktarim, const QString &aDosya)
{
    const QString metin = aAktarim == TTabloAktarim::Urunler ? QStringLiteral("Stoklar Güncelleniyor...")
        : aAktarim == TTabloAktarim::FiyatVeUrunGrubu          ? QStringLiteral("Stokların Fiyatları Güncelleniyor...")
                                                               : QStringLiteral("Stokların KDV Oranları Güncelleniyor...");
    // Filled by the job and read after it. If the job throws, as on EAbort, the caller gets the
    // exception and no partial result.
    TStokTabloAktarim::TSonuc sonuc;
    TDBConnection::GetInstance().RunInWorker(
        QString(), metin, 0, true, [&](TDataConnection &aConnection, IProgress &aProgress) {
            TStokTabloAktarim aktarim(aConnection.Orm());
            const auto ilerleme = [&aProgress](int aToplam, int aSatir, const QString &aBarkod) {
                aProgress.SetMax(aToplam);
                aProgress.Update(aSatir, QStringLiteral("%1 - %2").arg(aSatir).arg(aBarkod));
                // A stop request is passed to the import as false, unlike the active-ingredient
                // load, whose callback throws EAbort itself.
                return !aProgress.Aborted();
            };
            switch (aAktarim) {
            case TTabloAktarim::Urunler: sonuc = aktarim.UrunleriAl(aDosya, ilerleme); break;
            case TTabloAktarim::FiyatVeUrunGrubu: sonuc = aktarim.FiyatVeUrunGrubuGuncelle(aDosya, ilerleme); break;
            case TTabloAktarim::Kdv: sonuc = aktarim.KdvGuncelle(aDosya, ilerleme); break;
            }
        });
    return sonuc;
}

namespace {

const ServisAraclari::TDosyaSecici &dosyaSecici()
{
    // Gives the replaceable file chooser; an empty one makes TabloAktarimiCalistir open the normal
    // file dialog.
    return *ServisAraclari::DosyaSecici;
}

const ServisAraclari::TEkProgramOrtami &ekProgramOrtami()
{
    return *ServisAraclari::EkProgramOrtami;
}

const QString kEkProgramSunucusu = QStringLiteral("EkProgramSunucuAdresi");

// The maker's download server: https with a host, else Exception.
QUrl ekProgramSunucusu()
{
    // An address set in EkProgramOrtami takes precedence over the one in the program's ini file.
    if (!ekProgramOrtami().Sunucu.isEmpty())
        return ekProgramOrtami().Sunucu;
    const QString metin = Tools::ReadProgramAyarIni(kEkProgramSunucusu).trimmed();
    // No default address is assumed: without the setting the download ends here, and the message
    // names the key to fill in.
    if (metin.isEmpty())
        throw Exception(QStringLiteral("İndirme sunucusunun adresi program ayarlarında (%1) girilmemiş.").arg(kEkProgramSunucusu));
    // Strict mode refuses a malformed text where the tolerant mode would try to repair it. A bare
    // host name without a scheme parses as a path, so its host is empty and it is refused as well.
    const QUrl adres(metin, QUrl::StrictMode);
    if (!adres.isValid() || adres.host().isEmpty() || adres.scheme().toLower() != QLatin1String("https"))
        throw Exception(QStringLiteral("İndirme sunucusunun adresi geçersiz (https olmalı): %1").arg(metin));
    return adres;
}

} // namespace

void TabloAktarimiCalistir(TTabloAktarim aAktarim)
{
    const QString baslik = QStringLiteral("Excel Dosyası Seç");
    const QString filtre = QStringLiteral("Excel Dosyaları (*.xls *.xlsx)");
    // A chooser that has been set replaces the dialog and gets the same title and filter. Either
    // way, an empty string means nothing was chosen.
    const QString dosya = dosyaSecici() ? dosyaSecici()(baslik, filtre)
                                        : QFileDialog::getOpenFileName(QApplication::activeWindow(), baslik, QString(), filtre);
    if (aAktarim == TTabloAktarim::FiyatVeUrunGrubu
        && !onay(QStringLiteral("Dosyadaki Fiyatlar Güncellencektir. Onaylıyormusunuz?")))
        return;
    if (aAktarim == TTabloAktarim::Kdv
        && !onay(QStringLiteral("Dosyadaki KDV oranları stoklara aktarılacaktır! Onaylıyormusunuz?")))
        return;
    if (dosya.isEmpty() || !QFileInfo::exists(dosya))
        return;
    TStokTabloAktarim::TSonuc sonuc;
    // Only a stopped run is caught, and it ends without a message; other exceptions go on to the
    // caller.
    try {
        sonuc = TabloAktar(aAktarim, dosya);
    } catch (const EAbort &) {
        return;
    }
    QString metin = QStringLiteral("Güncelleme Tamamlandı");
    // Values that could not be read do not make the import fail; they are listed under the
    // completion text.
    if (!sonuc.Okunamayan.isEmpty())
        metin += QStringLiteral("\n\nOkunamayan değerler (bu satırlarda değişmedi):\n") + sonuc.Okunamayan.join(u'\n');
    Tools::MessageDialog(QStringLiteral("Uyarı"), metin);
}

TFOrmWatcher *OrmIzleyiciAc()
{
    // Made without an owner and deleted on closing, so the returned pointer is valid only while
    // the window is open.
    auto *izleyici = new TFOrmWatcher(nullptr);
    izleyici->setAttribute(Qt::WA_DeleteOnClose);
    TFMain *main = TFMain::FMain();
    // With a main window it opens as an MDI child, where the frame returned by addSubWindow is
    // what gets shown; otherwise it stands as a window of its own.
    if (main && main->MdiArea())
        main->MdiArea()->addSubWindow(izleyici)->show();
    else
        izleyici->show();
    return izleyici;
}

TEkProgramIndirme::TSonuc EkProgramIndir(TEkProgram aProgram)
{
    const bool paylasim = aProgram == TEkProgram::Paylasim;
    const TEkProgramOrtami &ortam = ekProgramOrtami();
    // An empty folder in the environment means the program's own data folder.
    const QString programKlasoru = ortam.ProgramKlasoru.isEmpty() ? TAppManager::GetInstance().DataPath() : ortam.ProgramKlasoru;
    const QString arsivAdi = paylasim ? QStringLiteral("KalmoraPaylasim.zip") : QStringLiteral("OKC_INGENICO.zip");
    QUrl adres = ekProgramSunucusu();
    QString yol = adres.path();
    // Removes closing slashes so that the joined path has no doubled one: "/dosya/" and the
    // Paylasim program give "/dosya/KalmoraPaylasim/KalmoraPaylasim.zip".
    while (yol.endsWith(u'/'))
        yol.chop(1);
    adres.setPath(yol + (paylasim ? QStringLiteral("/KalmoraPaylasim/") : QStringLiteral("/OKC/")) + arsivAdi);
    // Only the place for unpacking differs: the program folder itself for Paylasim, its OKC
    // subfolder for the other. The archive is saved in the program folder in both cases.
    const QString hedef = paylasim ? programKlasoru : QDir(programKlasoru).filePath(QStringLiteral("OKC"));
    QDir().mkpath(hedef);

    TEkProgramIndirme indirme(adres);
    indirme.SetGuvenilenSertifikalar(ortam.GuvenilenSertifikalar);
    // Set only when the environment supplies one; otherwise the download object keeps its own
    // default.
    if (ortam.Calistirici)
        indirme.SetCalistirici(ortam.Calistirici);
    TEkProgramIndirme::TSonuc sonuc;
    // The job stores its outcome in sonuc by reference, and the messages are shown after it has
    // ended, not from within it.
    Tools::Interaction().RunJob(QStringLiteral("Dosya İndirme"), arsivAdi + QStringLiteral(" indiriliyor..."), 0, false,
                                [&](IProgress &aProgress) {
                                    aProgress.Update(0, adres.toDisplayString());
                                    sonuc = indirme.Indir(QDir(programKlasoru).filePath(arsivAdi), hedef,
                                                          paylasim ? QStringLiteral("KalmoraPaylasim") : QString());
                                });
    // Three outcomes: unpacked, not downloaded at all, or downloaded but not unpacked. Only the
    // last one shows the error text of the result.
    if (sonuc.Acildi)
        Tools::MessageDialog(QStringLiteral("İndirme tamamlandı"), QStringLiteral("Dosyalar başarıyla indirildi"));
    else if (!sonuc.Indirildi)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Dosya indirilemedi"));
    else
        Tools::MessageDialog(QStringLiteral("Uyarı"), sonuc.Hata);
    return sonuc;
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
    // Only stores a flag; the change itself does not run here, as the menu's message about
    // restarting the program tells the user.
    parametreDegistir([](TEczaneParametreleri &p) { p.KdvDegisimCalistir = true; });
}

int KurBilgileriniGuncelle(const QUrl &aAdres)
{
    // An empty address stands for the central bank's usual daily-rates address; passing another
    // one lets the caller choose the source. The rates are fetched before the service is created,
    // so an exception while fetching leaves the stored rates untouched.
    const QList<Tools::TKurBilgisiDto> kurlar
        = Tools::GetTCMBGunlukKur(QString(), aAdres.isEmpty() ? Tools::TCMBGunlukKurAdresi() : aAdres);
    TDovizService service(true);
    for (const Tools::TKurBilgisiDto &kur : kurlar)
        service.AddUpdateKurDegeri(kur.CurrencyCode, kur.CurrencyName, kur.CurrencyDate, kur.CurrencyValue);
    // The number of rates received, whether each was added or updated.
    return int(kurlar.size());
}

THookRegistrations Register()
{
    // Collects the registrations of all the commands below and hands them to the caller as one
    // object. The names must match the main window's menu items exactly, as they are the keys.
    THookRegistrations kayitlar;
    komut(kayitlar, "miCreateDatabase", veritabaniOlustur);
    komut(kayitlar, "miUpdateDatabase", veritabaniGuncelle);
    komut(kayitlar, "miDropDatabase", veritabaniSil);
    komut(kayitlar, "miVerifyDatabase", veritabaniKontrol);
    komut(kayitlar, "miRecreateReportDesigns", raporTasarimlari);
    komut(kayitlar, "miRecreateDatabaseObjects", veritabaniNesneleri);
    komut(kayitlar, "miFeedDatabase", ornekKayitlar);
    komut(kayitlar, "miBackupDatabase", veritabaniYedekle);
    komut(kayitlar, "btnCetasSessionSifirla", [] {
        CetasSessionSifirla();
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QStringLiteral("Session Sıfırlandı."));
    });
    komut(kayitlar, "btnItsTokenSifirla", [] {
        ItsTokenSifirla();
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QStringLiteral("ITS TOKEN Sıfırlandı."));
    });
    komut(kayitlar, "btnKdvDegisimCalistir", [] {
        KdvDegisimCalistir();
        Tools::MessageDialog(QStringLiteral("Tamamlandı"),
                             QStringLiteral("Kalmora yeniden başlatıldığında KDV Değişim işlemi başlatılacak"));
    });
    komut(kayitlar, "btnKurBilgileriGuncelle", [] {
        KurBilgileriniGuncelle();
        // Reached only when the update did not throw. The menu item for product pictures is made
        // visible then; a missing main window or item is passed over and the message still comes.
        if (TFMain *main = TFMain::FMain())
            if (QAction *resimler = main->MenuItem(QStringLiteral("btnUrunResimleriniIndir")))
                resimler->setVisible(true);
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Kur Bilgileri Güncellendi!"));
    });
    // The two repairs share one function; true picks the HKP difference, false the wrong account
    // on the debt entry.
    komut(kayitlar, "miReceteBorcHareketiDuzeltici", [] { veriDuzeltme(false); });
    komut(kayitlar, "miHKPFarkindanOlusanHataliCKBHareketleriniDuzeltme", [] { veriDuzeltme(true); });
    komut(kayitlar, "miAdresBilgileri", adresBilgileri);
    komut(kayitlar, "btnRenkliReceteDosyasiOlustur", [] {
        if (!onay(QStringLiteral("Renkli Reçete Dosyası Oluşturma İşlemi Başlatalıcaktır! Onaylıyor musunuz?")))
            return;
        // The message names the file that was actually written, and an exception while reading or
        // writing skips it.
        const QString dosya = RenkliReceteListesiOlustur(ListeKlasoru());
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QDir::toNativeSeparators(dosya) + QStringLiteral(" oluşturuldu."));
    });
    komut(kayitlar, "btnEtkenMaddeOlustur", [] {
        if (!onay(QStringLiteral("Etken Madde Dosyası Oluşturma İşlemi Başlatalıcaktır! Onaylıyor musunuz?")))
            return;
        const QString dosya = EtkenMaddeListesiOlustur(ListeKlasoru());
        Tools::MessageDialog(QStringLiteral("Tamamlandı"), QDir::toNativeSeparators(dosya) + QStringLiteral(" oluşturuldu."));
    });
    komut(kayitlar, "btnEtkenMaddeYukle", [] {
        if (!onay(QStringLiteral("EtkenMadde.txt yüklenecektir! Onaylıyormusunuz?")))
            return;
        QStringList okunamayan;
        // A stopped load ends silently here. After a full load a message appears only when some
        // lines were skipped.
        try {
            okunamayan = EtkenMaddeDosyasiniYukle(Tools::GetProgramDataPath());
        } catch (const EAbort &) {
            return;
        }
        if (!okunamayan.isEmpty())
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Okunamayan satırlar atlandı:\n") + okunamayan.join(u'\n'));
    });
    komut(kayitlar, "btnUrunleriDosyadanAl", [] { TabloAktarimiCalistir(TTabloAktarim::Urunler); });
    komut(kayitlar, "btnFiyatveUrunGrubuGuncelle", [] { TabloAktarimiCalistir(TTabloAktarim::FiyatVeUrunGrubu); });
    komut(kayitlar, "btnKdvGuncelle", [] { TabloAktarimiCalistir(TTabloAktarim::Kdv); });
    komut(kayitlar, "miORMWatcher", [] { OrmIzleyiciAc(); });
    komut(kayitlar, "btnPaylasimIndir", [] {
        if (onay(QStringLiteral("Kalmora Paylasim dosyaları indirilecektir. Onaylıyor musunuz?")))
            EkProgramIndir(TEkProgram::Paylasim);
    });
    komut(kayitlar, "btnIngenicoIndir", [] {
        if (onay(QStringLiteral("Norvik Ingenico dosyaları indirilecektir. Onaylıyor musunuz?")))
            EkProgramIndir(TEkProgram::Ingenico);
    });
    komut(kayitlar, "btnStokTipleriniEsitle", [] {
        if (!onay(QStringLiteral("Ürün Gruplarının Stok Tipleri Stok Kartlarına Aktarılacaktır. Onaylıyor musunuz?")))
            return;
        // Keeps the completion message from appearing after a stopped run, although products saved
        // until then stay changed.
        try {
            StokTipleriniEsitle();
        } catch (const EAbort &) {
            return;
        }
        Tools::MessageDialog(QStringLiteral("Stok Tipi Eşitleme"), QStringLiteral("Stok Tipi Eşitleme Tamamlandı!"));
    });
    // This command and the next two belong together: the restore builds the constraints from the
    // backup, so the backup has to be taken before the constraints are dropped.
    komut(kayitlar, "miBackupForeignKeys", [] {
        foreignKey(&TForeignKeyConstraints::ExecuteBackupForeignKeyConstraintsScript,
                   QStringLiteral("ForeignKey Constraints Yedeklendi!"));
    });
    komut(kayitlar, "miDropForeignKeys", [] {
        // Of the three foreign-key commands only the drop asks first, as it is the one that
        // removes definitions.
        if (onay(QStringLiteral("Tüm ForeignKey Constraints Tanımlamaları Silinecek! Onaylıyormusunuz?")))
            foreignKey(&TForeignKeyConstraints::ExecuteDropForeignKeyConstraintsScript,
                       QStringLiteral("ForeignKey Constraints Silindi!"));
    });
    komut(kayitlar, "miRestoreForeignKeys", [] {
        foreignKey(&TForeignKeyConstraints::ExecuteAddForeignKeyConstraintsFromBackupScript,
                   QStringLiteral("ForeignKey Constraints Yeniden Oluşturuldu!"));
    });
    komut(kayitlar, "miEBelgeYonetimiYetkisiEkle", [] {
        if (!onay(QStringLiteral("E-Belge Yönetimi Yetki Kodu Eklenecek.\r\n\r\nONAYLIYOR MUSUNUZ ?")))
            return;
        EBelgeYonetimiYetkisiEkle();
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Yetki kodu başarıyla eklendi"));
    });
    return kayitlar;
}

} // namespace ServisAraclari
