/*
 * Repairs stored data with tools that each run in a worker on a connection of their own, inside
 * one transaction. One tool adds movement lines until a product's balance matches its number of
 * serials. The two account tools go through all prescriptions and share CariAraci, which calls the
 * step method, writes the report and commits only after that. A stop by the user is raised as
 * EAbort within the loops, so the commit is not reached.
 */
#include "db/VeriDuzeltme.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/HizliStokGirisi.h"
#include "data/HizliStokGirisiRepository.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/Kullanici.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/ReceteRepository.h"
#include "data/ServiceBase.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/StokGrupServices.h"
#include "data/StokUrunGrubu.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QDir>
#include <QSaveFile>

#include <memory>

using kalmora::orm::ObjectManager;
using kalmora::orm::Prop;

namespace {

using THizliStokGirisiService = TServiceBase<THizliStokGirisi, THizliStokGirisiRepository>;
using TReceteService = TServiceBase<TRecete, TReceteRepository>;

// Generate and IncSeed must be given the same key, or the number handed out and the counter moved
// on would belong to different series.
const QString kHizliStokGirisiAnahtari = QStringLiteral("THizliStokGirisi.sftHizliStokGirisi");
const QString kReceteProgressBasligi = QStringLiteral("Reçetelere Ait Cari Hareketleri Güncelleniyor.");

// The quick stock entry that the user started on that day, or nullptr.
THizliStokGirisi *GetHizliStokGirisiByTarihAndUserId(THizliStokGirisiService &aService, const QDate &aTarih,
                                                     int aUserId)
{
    // The range is half open: 23:59:59.999 still belongs to the day, the next midnight does not.
    // With several entries the lowest Id is taken, and value(0) turns an empty list into nullptr.
    const QDateTime gunBasi(aTarih, QTime(0, 0));
    return aService.GetAll()
        .Where(Prop(QStringLiteral("Tarih")) >= gunBasi && Prop(QStringLiteral("Tarih")) < gunBasi.addDays(1)
               && Prop(QStringLiteral("CreatorUserId")) == aUserId)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .List()
        .value(0);
}

double SqlSayi(kalmora::orm::Connection &aConnection, const QString &aSql, int aStokId)
{
    QSqlQuery q = aConnection.Select(aSql, {aStokId});
    return q.next() ? q.value(0).toDouble() : 0;
}

// Incoming minus outgoing quantity of the product's final movement rows.
double GetBakiye(kalmora::orm::Connection &aConnection, int aStokId)
{
    return SqlSayi(aConnection, QStringLiteral("SELECT dbo.GetStokBakiye(?::integer)"), aStokId);
}

// Number of the product's serials now in stock.
double GetEldekiSeriSayisi(kalmora::orm::Connection &aConnection, int aStokId)
{
    return SqlSayi(aConnection, QStringLiteral("SELECT dbo.GetStokEldekiSeriSayisi(?::integer)"), aStokId);
}

// The product's sale price valid at the moment; 0 without one.
double SatisFiyati(TServiceBase<TStok, TStokRepository> &aService, int aStokId, const QDateTime &aTarih)
{
    // Prices dated after aTarih are left out. Of the rest the latest counts, and among equal times
    // the one with the higher Id.
    TStokFiyat *fiyat = aService.ObjectManager()
                            .Find<TStokFiyat>()
                            .Where(Prop(QStringLiteral("Stok.Id")) == aStokId
                                   && Prop(QStringLiteral("FiyatTipi")) == int(sfytSatis)
                                   && Prop(QStringLiteral("IslemTarihi")) <= aTarih)
                            .OrderBy(QStringLiteral("IslemTarihi"), false)
                            .OrderBy(QStringLiteral("Id"), false)
                            .Take(1)
                            .List()
                            .value(0);
    return fiyat ? fiyat->Fiyat() : 0;
}

// Writes the new account of a loaded movement; versioned, so a movement
// changed meanwhile by another workstation fails the tool instead of being
// overwritten.
void UpdateCari(ObjectManager &aManager, TCKBHareket *aHareket, TCariBase *aCari)
{
    aHareket->SetCari(aCari);
    aManager.Flush(aHareket);
}

void ProgressBaslat(IProgress &aProgress, int aAdimSayisi, const QString &aBaslik)
{
    aProgress.SetCaption(aBaslik, aBaslik);
    aProgress.SetMax(aAdimSayisi);
}

QString HastaAdiSoyadi(const THasta *aHasta) { return aHasta ? aHasta->AdiSoyadi() : QString(); }

// The application's Exception carries its text as a QString; the text of other exceptions is read
// as UTF-8.
QString HataMesaji(const std::exception &e)
{
    if (const auto *hata = dynamic_cast<const Exception *>(&e))
        return hata->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Needs the program's open connection, but only to take over its connection string; the tools
// connect anew with it. The user id is set only when a user is active.
TVeriDuzeltme::TVeriDuzeltme()
{
    if (!TDBConnection::GetInstance().Connection())
        throw Exception(QStringLiteral("Veritabanı bağlantısı kurulamadı!"));
    FConnectionString = TDBConnection::GetInstance().ConnectionString();
    // The original's fixed folder was the program folder of the installation.
    FRaporKlasoru = TAppManager::GetInstance().DataPath();
    if (const TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici())
        FKullaniciId = kullanici->Id();
}

// Takes the settings as given, without the program's singletons. Nothing is checked here, so a
// wrong connection string shows only when a tool connects.
TVeriDuzeltme::TVeriDuzeltme(const QString &aConnectionString, const QString &aRaporKlasoru, int aKullaniciId)
    : FConnectionString(aConnectionString), FRaporKlasoru(aRaporKlasoru), FKullaniciId(aKullaniciId)
{
}

QString TVeriDuzeltme::RaporDosyasi(const QString &aDosyaAdi) const
{
    return QDir(FRaporKlasoru).filePath(aDosyaAdi);
}

// Tries the concrete account types in turn and falls back on the code for any other type. A null
// account passes through every cast as null and gives an empty text.
QString TVeriDuzeltme::CariAdiSoyadi(const TCariBase *aCari)
{
    if (const auto *hasta = dynamic_cast<const THasta *>(aCari))
        return hasta->AdiSoyadi();
    if (const auto *doktor = dynamic_cast<const TDoktor *>(aCari))
        return doktor->AdiSoyadi();
    if (const auto *kurum = dynamic_cast<const TKurum *>(aCari))
        return kurum->Adi();
    if (const auto *cari = dynamic_cast<const TCari *>(aCari))
        return cari->HesapUnvani();
    return aCari ? aCari->Kod() : QString();
}

QString TVeriDuzeltme::SayiMetni(double aDeger)
{
    return TBStringList::FloatToText(aDeger);
}

int TVeriDuzeltme::SeriAdediFarkliUrunSayisi(TStokUrunGrubu *aUrunGrubu)
{
    // Without a group no connection is opened.
    if (!aUrunGrubu)
        return 0;
    const std::unique_ptr<TDataConnection> baglanti = TDBConnection::CreateUniConnection(FConnectionString);
    baglanti->Connect();
    // Makes the same comparison as SeriAdediniStokAdedineAta, in one statement: the result is the
    // number of the group's products for which that method would add a line.
    return int(SqlSayi(baglanti->Orm(),
                       QStringLiteral("SELECT count(*) FROM STOK s WHERE s.URUN_GRUBU_ID = ?::integer AND "
                                      "dbo.GetStokBakiye(s.ID) <> dbo.GetStokEldekiSeriSayisi(s.ID)"),
                       aUrunGrubu->Id()));
}

// Brings the balance of one product, or of each product in a group, to its number of serials by
// adding lines to the user's quick stock entry of today. When both arguments are given the product
// wins; with neither the list stays empty and nothing is saved.
void TVeriDuzeltme::SeriAdediniStokAdedineAta(TStok *aStok, TStokUrunGrubu *aUrunGrubu)
{
    // The worker loads its own copies: the caller's objects belong to the
    // caller's connection.
    const int stokId = aStok ? aStok->Id() : 0;
    const int urunGrubuId = aUrunGrubu ? aUrunGrubu->Id() : 0;
    const QString baslik = QStringLiteral("Seri Adetleri Stok Adetlerine Atanıyor..");
    // The lambda uses this method's locals by reference, so they have to outlive the worker's run.
    TDBConnection::RunInWorkerOn(FConnectionString, baslik, baslik, 0, true,
                                 [&](TDataConnection &aConnection, IProgress &aProgress) {
        kalmora::orm::Connection &connection = aConnection.Orm();
        ObjectManager manager(connection);
        THizliStokGirisiService hizliStokGirisiService(manager);
        TServiceBase<TStok, TStokRepository> stokService(manager);
        TKayitNumarasiService kayitNumaralari(manager);
        auto transaction = connection.BeginTransaction();

        // One moment serves the whole run: the search for the entry, the price lookup and all
        // lines use it, so a run across midnight stays with one day.
        const QDateTime simdi = QDateTime::currentDateTime();
        // yeniFis owns a newly made entry until it is saved, and frees it when it is not needed.
        // fis only points, either to that entry or to the one loaded by the service.
        std::unique_ptr<THizliStokGirisi> yeniFis;
        THizliStokGirisi *fis = GetHizliStokGirisiByTarihAndUserId(hizliStokGirisiService, simdi.date(), FKullaniciId);
        if (!fis) {
            yeniFis = std::make_unique<THizliStokGirisi>();
            yeniFis->SetFisTipi(sftHizliStokGirisi);
            yeniFis->SetTarih(simdi);
            // The counter behind this number is moved on by IncSeed, and only once the entry has
            // been saved.
            yeniFis->SetNo(Generate(kayitNumaralari, kHizliStokGirisiAnahtari));
            // The entry of the day is found again by its maker.
            yeniFis->SetCreatorUserId(FKullaniciId);
            yeniFis->SetCreationTime(simdi);
            fis = yeniFis.get();
        }

        QList<TStok *> stoklar;
        // In the worker the caller's pointers serve only as a test for null; the objects
        // themselves are found again by id.
        if (aStok) {
            TStok *stok = manager.Find<TStok>(stokId);
            if (!stok)
                throw Exception(QStringLiteral("Ürün bulunamadı!"));
            stoklar << stok;
        } else if (aUrunGrubu) {
            stoklar = stokService.GetAll()
                          .Where(Prop(QStringLiteral("UrunGrubu.Id")) == urunGrubuId)
                          .OrderBy(QStringLiteral("Id"))
                          .List();
        }

        aProgress.SetMax(int(stoklar.size()));
        // Counts the added lines, as a run in which all products agree must not save anything.
        int eklenen = 0;
        for (int i = 0; i < stoklar.size(); ++i) {
            // Stopped: the transaction goes back, nothing is saved.
            if (aProgress.Aborted())
                throw EAbort();
            TStok *stok = stoklar.at(i);
            aProgress.Update(i + 1, stok->Barkod1());
            const double bakiye = GetBakiye(connection, stok->Id());
            const double seriSayisi = GetEldekiSeriSayisi(connection, stok->Id());
            if (bakiye == seriSayisi)
                continue;
            const double fiyat = SatisFiyati(stokService, stok->Id(), simdi);
            // An outgoing line of the difference: negative when the serials
            // exceed the balance, so that it raises the balance.
            const double miktar = bakiye - seriSayisi;
            auto hareket = std::make_unique<TStokHareket>(fis, stok, sftHizliStokGirisi, shrtCikis, miktar, fiyat);
            hareket->SetBrutFiyat(fiyat);
            hareket->SetKdvOrani(stok->KdvOrani());
            hareket->SetIslemTarihi(simdi);
            // The amount uses the absolute quantity, so it stays positive for a negative line: -3
            // at a price of 12.50 gives 37.50.
            hareket->SetTutar(Tools::NorvikRound(qAbs(miktar) * fiyat, 2, ytNormal));
            hareket->SetAciklama(QStringLiteral("Seri Adedini Stok Adedine Atama Kaydı"));
            // Fark carries the correction. With no MalFazlasi, a balance of 10 against 8 serials
            // gives miktar 2, Cikan 2 and Fark -2; a balance of 5 against 8 gives -3, -3 and +3.
            // The order matters, because Fark is calculated from the two values set just before.
            hareket->SetGiren(0);
            hareket->SetCikan(miktar + hareket->MalFazlasi());
            hareket->SetFark(hareket->Giren() - hareket->Cikan());
            hareket->SetCreatorUserId(FKullaniciId);
            hareket->SetCreationTime(simdi);
            // Hands the line over to the entry; hareket is empty afterwards, so all setters have
            // to come before this.
            fis->StokHareketleri().Add(std::move(hareket));
            ++eklenen;
        }

        aProgress.SetCaption(QStringLiteral("Değişiklikler Kaydediliyor.."), baslik);
        aProgress.Update(int(stoklar.size()), QStringLiteral("Hızlı Stok Girişi Kaydediliyor.. Lütfen bekleyiniz."));
        if (yeniFis) {
            // A new entry without any line is not worth a record.
            if (eklenen > 0) {
                hizliStokGirisiService.Save(yeniFis.get());
                yeniFis.release(); // the manager holds it now
                IncSeed(kayitNumaralari, kHizliStokGirisiAnahtari);
            }
        } else if (eklenen > 0) {
            hizliStokGirisiService.Save(fis);
        }
        // Entry, lines and counter become permanent together here; an exception earlier on leaves
        // all of them uncommitted.
        transaction->Commit();
    });
    // Reached only when the run returns normally. This method catches nothing itself, so an error
    // or a stop does not show the message.
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Tamamlandı!"));
}

bool TVeriDuzeltme::ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme()
{
    return CariAraci(&TVeriDuzeltme::ReceteliSatisAdimlari, CariHareketRaporDosyaAdi(),
                     QStringLiteral("Reçeteli Satıştan Oluşan Hatalı CKBHareketlerini Düzeltme güncellemesi "
                                    "yapılırken bir hata oluştu.\r\n"));
}

bool TVeriDuzeltme::HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme()
{
    return CariAraci(&TVeriDuzeltme::HKPFarkiAdimlari, HKPRaporDosyaAdi(),
                     QStringLiteral("HKP Farkindan Oluşan Hatali CKBHareketleri güncellemesi yapılırken bir hata "
                                    "oluştu.\r\n"));
}

// Frame of both account tools, which differ only in step method, report file and error text.
// Returns true only after the commit. A stop gives false without a message, an error gives false
// with a message and an error report. That report has the same path as the normal one and replaces
// it.
bool TVeriDuzeltme::CariAraci(TAdim aAdim, const QString &aDosyaAdi, const QString &aHataMetni)
{
    const QString dosya = RaporDosyasi(aDosyaAdi);
    // Declared outside the try block so that the lines gathered before a failure are still there
    // for the error report.
    QStringList rapor;
    try {
        TDBConnection::RunInWorkerOn(FConnectionString, QString(), QString(), 0, true,
                                     [&](TDataConnection &aConnection, IProgress &aProgress) {
            ObjectManager manager(aConnection.Orm());
            auto transaction = aConnection.Orm().BeginTransaction();
            (this->*aAdim)(manager, rapor, aProgress);
            // The report goes with the changes: when it cannot be written,
            // nothing is kept.
            RaporuYaz(dosya, rapor);
            // If the commit itself fails, the report just written is replaced by the error report
            // below.
            transaction->Commit();
        });
    } catch (const EAbort &) {
        return false; // stopped by the user: everything went back
    } catch (const std::exception &e) {
        QString mesaj = aHataMetni + HataMesaji(e);
        // The note that everything was taken back comes before the collected lines, so that nobody
        // reads them as changes made.
        QStringList hataRaporu{mesaj, QStringLiteral("Değişiklikler geri alındı, hiçbir kayıt değiştirilmedi.")};
        if (!rapor.isEmpty())
            hataRaporu << QStringLiteral("Geri alınan değişiklikler:") << rapor;
        // Writing may fail here for the same reason that stopped the tool. The inner try keeps the
        // first error in the message and appends the second to it.
        try {
            RaporuYaz(dosya, hataRaporu);
            mesaj += QStringLiteral("\r\n") + dosya + QStringLiteral(" dizinine kaydedildi.");
        } catch (const std::exception &raporHatasi) {
            mesaj += QStringLiteral("\r\n") + HataMesaji(raporHatasi);
        }
        Tools::MessageDialog(QStringLiteral("Güncelleme!"), mesaj);
        return false;
    }
    Tools::MessageDialog(QStringLiteral("Güncelleme!"), dosya + QStringLiteral(" dizinine kaydedildi."));
    return true;
}

// Moves the debit movement of a prescription to the account on which the payment was booked, when
// the two differ. The amounts stay as they are.
void TVeriDuzeltme::ReceteliSatisAdimlari(ObjectManager &aManager, QStringList &aRapor, IProgress &aProgress)
{
    TReceteService receteService(aManager);
    TCKBHareketService ckbHareketService(aManager);
    const QList<TRecete *> receteler = receteService.GetAll().OrderBy(QStringLiteral("Id")).List();
    ProgressBaslat(aProgress, int(receteler.size()), kReceteProgressBasligi);

    int adim = 0;
    for (TRecete *recete : receteler) {
        if (aProgress.Aborted())
            throw EAbort();
        THasta *hasta = recete->Hasta();
        TCKBHareket *borc = recete->GetBorcDekontuHareketi(hasta, false);
        TCKBHareket *nakit = recete->FindNakitTahsilatHareketi(hasta);
        TCKBHareket *kart = recete->FindKrediKartiylaTahsilatHareketi(hasta);
        const TCariBase *borcCari = borc ? borc->Cari() : nullptr;
        // With both kinds of payment the card movement decides whether the accounts differ.
        const TCKBHareket *tahsilat = kart ? kart : nakit;
        const TCariBase *tahsilatCari = tahsilat ? tahsilat->Cari() : nullptr;

        // A prescription without a debit movement or a payment is skipped, and so is one where
        // either of the compared movements has no account.
        if (borc && borcCari && tahsilatCari && borcCari->Id() != tahsilatCari->Id()) {
            ckbHareketService.Load(borc->Id());
            // When the service finds no movement for the id, the prescription stays unchanged and
            // gets no report line.
            if (TCKBHareket *borcHareketi = ckbHareketService.Entity()) {
                // The order decides the final account. With the debit on A, cash on B and card on
                // C, the report shows A to B and then B to C. The debit ends on C, the account
                // compared above.
                const std::pair<TCKBHareket *, QString> tahsilatlar[] = {
                    {nakit, QStringLiteral(" Nakit Tahsilat Hareketi;")},
                    {kart, QStringLiteral(" Kredi Kartı Tahsilat Hareketi;")}};
                for (const auto &[hareket, tahsilatAdi] : tahsilatlar) {
                    if (!hareket)
                        continue;
                    // Read before the update, because afterwards the movement already names the
                    // new account.
                    const QString eskiCari = CariAdiSoyadi(borcHareketi->Cari());
                    UpdateCari(aManager, borcHareketi, hareket->Cari());
                    aRapor << QStringLiteral("ReçeteNo:") + recete->IslemNo() + QStringLiteral(";") + eskiCari
                                  + QStringLiteral(" Borc Hareketi ---> ;") + CariAdiSoyadi(hareket->Cari())
                                  + tahsilatAdi + QStringLiteral("Tutar:") + SayiMetni(borcHareketi->Tutar());
                }
            }
        }
        aProgress.Update(++adim, HastaAdiSoyadi(hasta));
    }
}

// Corrects payments that differ from the debit by exactly the prescription's IlacKatPayiToplam:
// the payment and the amount stored in the prescription are both set to the debit.
void TVeriDuzeltme::HKPFarkiAdimlari(ObjectManager &aManager, QStringList &aRapor, IProgress &aProgress)
{
    TReceteService receteService(aManager);
    TCKBHareketService ckbHareketService(aManager);
    const QList<TRecete *> receteler = receteService.GetAll().OrderBy(QStringLiteral("Id")).List();
    ProgressBaslat(aProgress, int(receteler.size()), kReceteProgressBasligi);

    int adim = 0;
    for (TRecete *recete : receteler) {
        if (aProgress.Aborted())
            throw EAbort();
        THasta *hasta = recete->Hasta();
        const TCKBHareket *borc = recete->GetBorcDekontuHareketi(hasta, false);
        const double borcTutari = borc ? borc->Tutar() : 0;
        // Here cash comes first and the card is looked up only without it, the reverse of
        // ReceteliSatisAdimlari. At most one payment per prescription is corrected.
        TCKBHareket *tahsilat = recete->FindNakitTahsilatHareketi(hasta);
        if (!tahsilat)
            tahsilat = recete->FindKrediKartiylaTahsilatHareketi(hasta);
        // Kept as a number, because the report still needs the old amount after SetTutar.
        const double tahsilEdilen = tahsilat ? tahsilat->Tutar() : 0;

        // With a debit of 100, a payment of 112.50 and a total of 12.50 the difference matches and
        // the payment becomes 100. A payment of 87.50 matches as well, as the sign is dropped.
        // Rounding to two decimals absorbs the small errors of double arithmetic. The first
        // comparison keeps out equal amounts, which a total of 0 would otherwise match.
        if (borc && tahsilat && tahsilEdilen != borcTutari
            && Tools::RoundDecimal(qAbs(tahsilEdilen - borcTutari), 2)
                   == Tools::RoundDecimal(recete->IlacKatPayiToplam(), 2)) {
            // Prescription and movement are loaded and saved separately; if one is not found, the
            // other is still corrected.
            receteService.Load(recete->Id());
            if (TRecete *duzeltilen = receteService.Entity()) {
                duzeltilen->SetEczOdenecekTutar(borcTutari);
                receteService.Save();
            }
            ckbHareketService.Load(tahsilat->Id());
            if (TCKBHareket *hareket = ckbHareketService.Entity()) {
                // The four values have to agree: for a debit of 100 they are Tutar 100, Borc 0,
                // Alacak 100 and Fark -100, which is Borc minus Alacak.
                hareket->SetTutar(borcTutari);
                hareket->SetBorc(0);
                hareket->SetAlacak(borcTutari);
                hareket->SetFark(-borcTutari);
                hareket->SetAciklama(hareket->Aciklama() + QStringLiteral(" (HKP Düzeltmesi)"));
                aRapor << QStringLiteral("ReçeteNo:") + recete->IslemNo() + QStringLiteral(";")
                              + QStringLiteral("Nakit Tahsilat Hareketi Tutar : ") + SayiMetni(tahsilEdilen)
                              + QStringLiteral(" ---> ;") + QStringLiteral("Nakit Tahsilat Hareketi Tutar : ")
                              + SayiMetni(borcTutari);
                ckbHareketService.Save();
            }
        }
        aProgress.Update(++adim, HastaAdiSoyadi(hasta));
    }
}

// Throws when the file cannot be written; CariAraci relies on this to leave the transaction
// uncommitted.
void TVeriDuzeltme::RaporuYaz(const QString &aDosya, const QStringList &aSatirlar) const
{
    // Creates a missing report folder with its parents. A failure here shows up when the file is
    // opened below.
    QDir().mkpath(FRaporKlasoru);
    QString metin;
    for (const QString &satir : aSatirlar)
        metin += satir + QStringLiteral("\r\n");
    const QByteArray veri = metin.toUtf8();
    QSaveFile dosya(aDosya);
    // The text is converted beforehand so that write() is compared with a number of bytes, not of
    // characters. An earlier report is replaced only in commit(), so it survives a failed attempt.
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(veri) != veri.size() || !dosya.commit()) {
        // The reason is taken before cancelWriting(), while it still describes the failed step.
        const QString neden = dosya.errorString();
        dosya.cancelWriting();
        throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı: %2").arg(aDosya, neden));
    }
}
