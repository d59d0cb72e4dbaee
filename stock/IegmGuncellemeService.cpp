/*
 * Applies price list files to the product cards and fetches those files and two smaller lists from
 * a server. IceAktar walks the files in order, DosyaUygula takes one file's records in committed
 * steps, and KayitUygula writes one card, merges other cards sharing its barcodes and sets the
 * price. TDosyaDurumu carries what the records of one file share, while the resume point in the
 * PARAMETRE table carries the position from one run to the next. Records that are not human
 * medicines change nothing during the run: they come back as proposals, which
 * OnerilenFiyatlariUygula and KartlariAc write for the chosen rows.
 */
#include "stock/IegmGuncellemeService.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokEtken.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/FiyatSunucusu.h"
#include "stock/StokKartBirlestirme.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// Key of the PARAMETRE row with the resume point. Its value is the file name, a semicolon and the
// number of records passed: "12.fiy;40" means the first 40 are done.
const QString kDevamNoktasi = QStringLiteral("FiyatGuncellemeDevamNoktasi");
const QString kBeseri = QStringLiteral("BEŞERİ İLAÇ");

// The writer marks "no ATC code" with "-".
QString bosDegilse(const QString &s)
{
    return s == QLatin1String("-") ? QString() : s;
}

// Runs aIs in a transaction of the connection: committed, or rolled back and raised.
template <class F>
void islem(kalmora::orm::Connection &c, F &&aIs)
{
    // A failing Commit also ends in the rollback. Within a file this is called only while no step
    // of records is open, since the step holds a transaction of the same connection.
    std::unique_ptr<kalmora::orm::Transaction> t = c.BeginTransaction();
    try {
        aIs();
        t->Commit();
    } catch (...) {
        t->Rollback();
        throw;
    }
}

void dosyayaYaz(const QString &aYol, const QByteArray &aIcerik)
{
    // QSaveFile writes beside the target and replaces it at commit, so a failed write leaves an
    // earlier file of that name as it was.
    QSaveFile f(aYol);
    if (!f.open(QIODevice::WriteOnly) || f.write(aIcerik) != aIcerik.size() || !f.commit())
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(aYol));
}

} // namespace

// What lives for one file: the equivalence map, the look-up entries met so
// far, and the object manager of the records (renewed every few records, so a
// long list does not pile up objects, and after a merge or a failure, so
// nothing it holds is stale).
// Which cards carry which barcode, read once per file and kept up to date
// by the run itself: a look-up per record in a growing table would be slow.
struct TBarkodHaritasi {
    // The two maps hold the same pairs from both sides and must change together, which Cikar and
    // Koy see to.
    QHash<QString, QList<int>> Kartlar; // barcode -> cards, lowest id first
    QHash<int, QStringList> Barkodlar;  // card -> its barcodes

    static QString Sutunlar()
    {
        // Yukle and Yenile read the result by position and rely on the order BARKOD_1 to
        // BARKOD_10.
        QStringList s;
        for (int i = 1; i <= 10; ++i)
            s << QStringLiteral("BARKOD_%1").arg(i);
        return s.join(QLatin1Char(','));
    }
    void Yukle(kalmora::orm::ObjectManager &m)
    {
        Kartlar.clear();
        Barkodlar.clear();
        // ID is column 0 here, so the barcodes are columns 1 to 10; the query in Yenile has no ID
        // and starts at 0.
        QSqlQuery q = StokSorgu::Sec(m, QStringLiteral("SELECT ID,") + Sutunlar() + QStringLiteral(" FROM STOK ORDER BY ID"));
        while (q.next()) {
            QStringList b;
            for (int i = 1; i <= 10; ++i)
                b << q.value(i).toString();
            Koy(q.value(0).toInt(), b);
        }
    }
    void Cikar(int aId)
    {
        // An unknown card yields no barcodes and changes nothing. A barcode may be left with an
        // empty list, which Ilk treats like an unknown one.
        for (const QString &b : Barkodlar.take(aId))
            Kartlar[b].removeAll(aId);
    }
    void Koy(int aId, const QStringList &aBarkodlar)
    {
        // The old pairs go first, so storing a card again replaces its barcodes instead of adding
        // to them.
        Cikar(aId);
        QStringList dolu;
        for (const QString &b : aBarkodlar) {
            // Blank slots are no barcodes, and one repeated within the card would put the card
            // into the same list twice.
            if (b.isEmpty() || dolu.contains(b))
                continue;
            dolu << b;
            QList<int> &ids = Kartlar[b];
            // Inserting at the lower bound keeps the list ascending, which Ilk needs to find the
            // lowest id: card 5 put into 3, 9 gives 3, 5, 9.
            ids.insert(std::lower_bound(ids.begin(), ids.end(), aId), aId);
        }
        Barkodlar.insert(aId, dolu);
    }
    // The card as the database has it now (gone: forgotten).
    void Yenile(kalmora::orm::ObjectManager &m, int aId)
    {
        QSqlQuery q = StokSorgu::Sec(m, QStringLiteral("SELECT ") + Sutunlar() + QStringLiteral(" FROM STOK WHERE ID = ?"),
                                     {aId});
        if (!q.next()) {
            Cikar(aId);
            return;
        }
        QStringList b;
        for (int i = 0; i < 10; ++i)
            b << q.value(i).toString();
        Koy(aId, b);
    }
    // The first card other than aHaric with the barcode; 0 when none.
    int Ilk(const QString &aBarkod, int aHaric = 0) const
    {
        // value() returns an empty list for an unknown barcode and adds no key to the map.
        for (int id : Kartlar.value(aBarkod))
            if (id != aHaric)
                return id;
        return 0;
    }
};

// Shared by the records of one file and passed down by reference. Servis and Manager are empty
// until the first call of S(), and Adim is set only while a step's transaction is open.
struct TIegmGuncellemeService::TDosyaDurumu {
    TBarkodHaritasi Harita;
    explicit TDosyaDurumu(kalmora::orm::Connection &c) : Connection(c) {}
    kalmora::orm::Connection &Connection;
    QHash<QString, int> MuadilHaritasi;
    int BeseriGrupId = 0;
    int ItriyatGrupId = 0;
    int SonrakiMuadilGrupNo = 0; // the next free equivalence group number, once asked
    QHash<QString, int> Firmalar, IcBirimler, AtcKodlari, Etkenler;
    std::unique_ptr<kalmora::orm::Transaction> Adim; // the open step of records
    std::unique_ptr<TStokService> Servis;
    std::unique_ptr<kalmora::orm::ObjectManager> Manager;
    int Kullanim = 0;

    TStokService &S()
    {
        // The 26th call renews the manager, and cards obtained through the old one must not be
        // used afterwards. So a record asks for the service at its start and keeps that reference
        // until Yenile is called.
        if (!Servis || Kullanim >= 25)
            Yenile();
        ++Kullanim;
        return *Servis;
    }
    void Yenile()
    {
        // The service works on the manager, so it is dropped before the manager is replaced.
        Servis.reset();
        Manager = std::make_unique<kalmora::orm::ObjectManager>(Connection);
        Servis = std::make_unique<TStokService>(*Manager);
        Kullanim = 0;
    }
    // A look-up entry by its text, found or made once per file.
    template <class T, class F>
    T *Giris(QHash<QString, int> &aOnbellek, const QString &aAnahtar, F &&aBulVeyaYap)
    {
        // The cache keeps ids, not pointers, because the manager is renewed within a file; the
        // entry is looked up again in the present one. Id 0 means not cached, and an entry no
        // longer found is asked for anew.
        if (const int id = aOnbellek.value(aAnahtar))
            if (T *e = Manager->Find<T>(id))
                return e;
        T *e = aBulVeyaYap();
        if (e)
            aOnbellek.insert(aAnahtar, e->Id());
        return e;
    }
};

TIegmGuncellemeService::TIegmGuncellemeService(kalmora::orm::Connection &aConnection, QString aFiyatKlasoru,
                                               QString aRaporKlasoru)
    : FConnection(aConnection), FFiyatKlasoru(std::move(aFiyatKlasoru)), FRaporKlasoru(std::move(aRaporKlasoru))
{
}

int TIegmGuncellemeService::ArtisOrani(double aEski, double aYeni)
{
    // A missing price on either side gives 0, which also avoids dividing by zero.
    if (aEski == 0 || aYeni == 0 || aEski == aYeni)
        return 0;
    // The change is measured against the lower price, so a rise and the matching fall have the
    // same size: 100 to 150 gives 50, and 150 to 100 gives -50. 12.5 is rounded to 12.
    const double oran = aEski > aYeni ? -(aEski - aYeni) * 100 / aYeni : (aYeni - aEski) * 100 / aEski;
    return int(std::nearbyint(oran)); // halves to even
}

int TIegmGuncellemeService::FiyatVersiyon()
{
    kalmora::orm::ObjectManager m(FConnection);
    TProgramParametreleriService s(m);
    return s.LoadParametre()->FiyatVersiyon;
}

void TIegmGuncellemeService::SetFiyatVersiyon(int aVersiyon)
{
    kalmora::orm::ObjectManager m(FConnection);
    TProgramParametreleriService s(m);
    // The whole parameter record is loaded, changed in one field and saved, so the other settings
    // keep their values.
    std::unique_ptr<TProgramParametreleri> p = s.LoadParametre();
    p->FiyatVersiyon = aVersiyon;
    s.SaveParametre(*p);
}

QString TIegmGuncellemeService::DevamNoktasi()
{
    // The point is read from the database on each call, not remembered in the object, so a new run
    // finds what the last one committed.
    kalmora::orm::ObjectManager m(FConnection);
    return QString::fromUtf8(StokSorgu::Deger(m, QStringLiteral("SELECT PARAMETREDATA FROM PARAMETRE WHERE PARAMETRE_ID = ?"),
                                              {kDevamNoktasi})
                                 .toByteArray());
}

void TIegmGuncellemeService::SetDevamNoktasi(const QString &aDeger)
{
    kalmora::orm::ObjectManager m(FConnection);
    // No resume point is represented by no row. The writes use the shared connection, so they join
    // a transaction the caller has open; that is how a step and its position are committed
    // together.
    if (aDeger.isEmpty()) {
        StokSorgu::Yaz(m, QStringLiteral("DELETE FROM PARAMETRE WHERE PARAMETRE_ID = ?"), {kDevamNoktasi});
        return;
    }
    // An update that hits no row means the row does not exist yet, and the insert follows. Plain
    // SQL is used, so version and times are set by hand.
    if (StokSorgu::Yaz(m,
                       QStringLiteral("UPDATE PARAMETRE SET PARAMETREDATA = ?, ROW_VERSION = ROW_VERSION + 1, "
                                      "LAST_MODIFICATION_TIME = localtimestamp WHERE PARAMETRE_ID = ?"),
                       {aDeger.toUtf8(), kDevamNoktasi})
        == 0) {
        const int kullanici = StokSorgu::AktifKullaniciId();
        StokSorgu::Yaz(m,
                       QStringLiteral("INSERT INTO PARAMETRE (PARAMETRE_ID, PARAMETREDATA, ROW_VERSION, CREATOR_USER_ID, "
                                      "LAST_MODIFIER_USER_ID, CREATION_TIME, LAST_MODIFICATION_TIME) "
                                      "VALUES (?, ?, 1, ?, ?, localtimestamp, localtimestamp)"),
                       {kDevamNoktasi, aDeger.toUtf8(), kullanici, kullanici});
    }
}

// aBasVersiyonNo is the version already applied; below 1 the run starts with the full list. With 0
// and 12, Tumu.fiy comes first; if it states version 10, the run goes on with 11.fiy and 12.fiy.
// With 10 and 12 it starts at 11.fiy. An error is kept until the connection setting is reset and
// the merge log is written, then raised again.
TIegmGuncellemeService::TSonuc TIegmGuncellemeService::IceAktar(int aBasVersiyonNo, int aBitVersiyonNo)
{
    TSonuc sonuc;
    std::exception_ptr hata;
    // The run grows the product table from nothing to tens of thousands of
    // rows: a plan cached while it was small (a scan of the whole table for
    // a barcode) would stay. Each look-up is planned for the table as it is.
    kalmora::orm::ObjectManager ayar(FConnection);
    StokSorgu::Yaz(ayar, QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    try {
        // Before a full list the pharmacy may have every card leave the
        // official list, the list then marking its own again; without the
        // list at hand nothing is cleared.
        if (aBasVersiyonNo < 1 && aBitVersiyonNo >= aBasVersiyonNo
            && QFile::exists(QDir(FFiyatKlasoru).filePath(QStringLiteral("Tumu.fiy")))) {
            kalmora::orm::ObjectManager m(FConnection);
            TEczaneParametreleriService parametreler(m);
            if (parametreler.LoadParametre()->TumStoklariIEGMdenCikart)
                islem(FConnection, [&] {
                    // The cards are cleared and the switch is turned off in one transaction, so
                    // neither happens without the other and a later full list does not clear them
                    // again.
                    TStokService(m).SetAllStokIEGM(false);
                    parametreler.UpdateParametre([](TEczaneParametreleri &p) { p.TumStoklariIEGMdenCikart = false; });
                });
        }
        int n = aBasVersiyonNo + 1;
        bool numarali = aBasVersiyonNo > 0;
        while (aBitVersiyonNo >= n) {
            if (n < 0)
                n = 0;
            const QString ad = numarali ? QStringLiteral("%1.fiy").arg(n) : QStringLiteral("Tumu.fiy");
            numarali = n > 0;
            const QString yol = QDir(FFiyatKlasoru).filePath(ad);
            // A missing file ends the run without an error. With 11.fiy and 13.fiy present but no
            // 12.fiy, the run stops after 11.
            if (!QFile::exists(yol))
                break;
            // Lines the reader could not use are collected under the file's name and do not stop
            // the run.
            const TFiyatDosyasi dosya = FiyatDosyasi::OkuDosya(yol);
            for (const QString &h : dosya.Hatalar)
                sonuc.Okunamayan << ad + QStringLiteral(" ") + h;
            TDosyaDurumu durum(FConnection);
            DosyaUygula(ad, dosya, sonuc, durum);
            sonuc.Uygulanan << ad;
            if (!dosya.YazarDosyasi) {
                // The version stated inside the file wins over the one expected from its name, and
                // the next file is counted from it.
                if (dosya.Versiyon)
                    n = *dosya.Versiyon;
                // Version and resume point change together: once the version says the file is
                // done, no point into that file is left to skip records with.
                islem(FConnection, [&] {
                    SetFiyatVersiyon(n);
                    SetDevamNoktasi(QString());
                });
                sonuc.SonVersiyon = n;
            } else {
                // Such a file leaves the saved price version and SonVersiyon alone; only its
                // resume point is cleared.
                islem(FConnection, [&] { SetDevamNoktasi(QString()); });
            }
            n = n + 1;
            // After the full list the chain goes on with the numbered files.
            numarali = true;
        }
    } catch (...) {
        // Keeping the error rather than letting it pass lets the clean-up and the log below run
        // first.
        hata = std::current_exception();
    }
    try {
        StokSorgu::Yaz(ayar, QStringLiteral("RESET plan_cache_mode"));
    } catch (...) {
        // the setting only speeds the run up; a failure here must not hide the run's own outcome
    }
    // One log for the whole run, written also when an error ended it.
    if (!sonuc.Birlestirilemeyen.isEmpty()) {
        const QString yol = QDir(FRaporKlasoru).filePath(QStringLiteral("BirleştirilemeyenStoklar_")
                                                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                                         + QStringLiteral(".txt"));
        try {
            dosyayaYaz(yol, TextCodec::toWindows1254(sonuc.Birlestirilemeyen.join(QString())));
            sonuc.BirlestirilemeyenDosyasi = yol;
        } catch (...) {
            // A failed log is raised only when the run itself had no error; otherwise the earlier
            // error is the one the caller gets.
            if (!hata)
                hata = std::current_exception();
        }
    }
    if (hata)
        std::rethrow_exception(hata);
    return sonuc;
}

void TIegmGuncellemeService::DosyaUygula(const QString &aDosyaAdi, const TFiyatDosyasi &aDosya, TSonuc &aSonuc,
                                         TDosyaDurumu &aDurum)
{
    // A run that stopped in this file goes on after the last record it finished.
    int atla = 0;
    const QString devam = DevamNoktasi();
    // A point into another file does not count, and this file starts at its first record. With
    // "12.fiy;40" the indexes 0 to 39 are passed over and index 40 is the first one applied.
    if (devam.section(QLatin1Char(';'), 0, 0) == aDosyaAdi)
        atla = devam.section(QLatin1Char(';'), 1, 1).toInt();
    // S() must come before the use of Manager, which does not exist until this call creates it.
    TStokService &s = aDurum.S();
    aDurum.Harita.Yukle(*aDurum.Manager);
    // Both groups are committed before the first step, so a step rolled back later cannot take
    // away the ids kept here.
    islem(FConnection, [&] {
        aDurum.BeseriGrupId = s.GetAddUrunGrubu(kBeseri, 10, 20, stIlac)->Id();
        aDurum.ItriyatGrupId = s.GetAddUrunGrubu(TStokService::ItriyatGrubu, 20, 35, stIlacDisi)->Id();
    });
    // Records go in committed steps of a few at a time, each step with the
    // position it reached: a restart resumes after the last step, and a
    // record is never half applied. A merge closes the step before it.
    const int toplam = int(aDosya.Kayitlar.size());
    int adimdaki = 0;
    QString nokta;
    try {
        for (int i = 0; i < toplam; ++i) {
            // Passed-over records are reported too, so a resumed file still counts up to its full
            // length.
            if (FIlerleme)
                FIlerleme(toplam, i + 1);
            const TFiyatDosyasiKaydi &k = aDosya.Kayitlar[i];
            if (i < atla || !k.Uygulanabilir())
                continue;
            // The transaction opens with the first record that needs it, so a file with nothing
            // left to apply opens none.
            if (!aDurum.Adim)
                aDurum.Adim = FConnection.BeginTransaction();
            const QString oncekiNokta = nokta;
            // The position counts all records of the file, not just the applied ones, because atla
            // is compared with the index in the file.
            nokta = aDosyaAdi + QLatin1Char(';') + QString::number(i + 1);
            KayitUygula(k, oncekiNokta, nokta, aSonuc, aDurum);
            // KayitUygula leaves the step open unless the record had cards to merge. An open step
            // is committed after 20 records together with its position; a closed one has saved its
            // own position, so the count starts again. 45 records without merges are committed as
            // 20, 20 and 5.
            if (aDurum.Adim && ++adimdaki >= 20) {
                SetDevamNoktasi(nokta);
                aDurum.Adim->Commit();
                aDurum.Adim.reset();
                adimdaki = 0;
            } else if (!aDurum.Adim) {
                adimdaki = 0;
            }
        }
        if (aDurum.Adim) {
            SetDevamNoktasi(nokta);
            aDurum.Adim->Commit();
            aDurum.Adim.reset();
        }
    } catch (...) {
        // The records since the last commit are undone and the stored position still stands before
        // them, so the next run repeats them. The manager is renewed because its objects hold
        // changes the database no longer has.
        if (aDurum.Adim) {
            aDurum.Adim->Rollback();
            aDurum.Adim.reset();
        }
        aDurum.Yenile();
        throw;
    }
}

void TIegmGuncellemeService::KayitUygula(const TFiyatDosyasiKaydi &k, const QString &aOncekiNokta,
                                         const QString &aDevamNoktasi, TSonuc &aSonuc, TDosyaDurumu &aDurum)
{
    // S() may replace the manager, so the manager is read after it, not before.
    TStokService &s = aDurum.S();
    kalmora::orm::ObjectManager &m = *aDurum.Manager;
    const QString barkod1 = k.Barkodlar[0];
    // The card is identified by the record's first barcode alone; of several cards with it the
    // lowest id is taken. The other barcodes matter only for the merges below.
    const int bulunan = aDurum.Harita.Ilk(barkod1);
    TStok *kart = bulunan ? s.GetById(bulunan) : nullptr;

    // Such a record is only compared. With a card and a different price it goes to Itriyat,
    // without a card to Bulunamayan, and with an equal price it is not listed, even if the VAT
    // rate differs.
    if (!k.BeseriIlac()) {
        TFiyatDto dto;
        dto.Id = kart ? kart->Id() : 0;
        dto.Barkodlar = k.Barkodlar;
        dto.UrunAdi = k.UrunAdi.left(250);
        dto.YeniFiyat = k.Fiyat;
        dto.YeniKdvOran = std::trunc(k.KdvOrani);
        dto.DegisimTarihi = k.STarih;
        dto.AtcKodStr = k.AtcKod;
        dto.AtcKodAciklama = k.AtcAciklama;
        dto.FirmaKodStr = k.FirmaKod;
        dto.UrunGrubuStr = TStokService::ItriyatGrubu;
        dto.IEGM = k.Iegm;
        if (kart) {
            dto.Fiyat = s.StokFiyatService().FiyatDegeri(kart->Id(), sfytSatis, QDateTime::currentDateTime());
            dto.KdvOran = kart->KdvOrani();
            if (dto.Fiyat != dto.YeniFiyat) {
                dto.ArtisOrani = ArtisOrani(dto.Fiyat, dto.YeniFiyat);
                aSonuc.Itriyat << dto;
            }
        } else {
            aSonuc.Bulunamayan << dto;
        }
        return;
    }

    // The card, and when no other card carries its barcodes also its price,
    // in the step's transaction.
    int id = 0;
    bool yeniKart = false;
    {
        // Another card with the record's name takes a name of its own.
        const int adasi = StokSorgu::Deger(m,
                                           QStringLiteral("SELECT ID FROM STOK WHERE upper(URUN_ADI) = upper(?) "
                                                          "AND URUN_ADI = ? ORDER BY ID LIMIT 1"),
                                           {k.UrunAdi, k.UrunAdi})
                              .toInt();
        // The query also asks for an exact match, so names differing only in case do not count. An
        // existing card is not its own namesake; for a record without a card, a card with the name
        // is a stranger.
        if (adasi > 0 && (!kart || adasi != kart->Id())) {
            QString yeniAd;
            // Numbers below one million are drawn until no card has the resulting name.
            do {
                yeniAd = k.UrunAdi + QLatin1Char(' ') + QString::number(QRandomGenerator::global()->bounded(1000000));
            } while (StokSorgu::Deger(m, QStringLiteral("SELECT count(*) FROM STOK WHERE URUN_ADI = ?"), {yeniAd}).toInt() > 0);
            TStok *diger = s.GetById(adasi);
            diger->SetUrunAdi(yeniAd);
            // The type is taken from the product group, so a card without a group gets one before
            // it is asked.
            if (diger->StokTipi() == stHepsi) {
                if (!diger->UrunGrubu())
                    diger->SetUrunGrubu(s.GetUrunGrubuById(aDurum.BeseriGrupId));
                diger->SetStokTipi(diger->UrunGrubu()->StokTipi());
            }
            s.Save(diger);
        }

        QString aciklama = QStringLiteral("Güncelleme");
        // Noted before kart is replaced by the new entity, because the steps below treat new and
        // existing cards differently.
        yeniKart = !kart;
        if (yeniKart) {
            s.New();
            kart = s.Entity();
            aciklama = QStringLiteral("Yeni Kayıt");
        }
        const QString kod = k.MuadilGrupNo.trimmed();
        if (!kod.isEmpty()) {
            // Cards with the same code must end up with the same group number. If the next free
            // number is 501, the first unnumbered card's code gets 501, later unnumbered cards
            // with that code get 501 too, and the next new code gets 502.
            if (kart->MuadilGrupNo() < 1 && !aDurum.MuadilHaritasi.contains(kod)) {
                // Asked once per file, then counted on: the numbers given meanwhile are this run's.
                if (aDurum.SonrakiMuadilGrupNo == 0)
                    aDurum.SonrakiMuadilGrupNo = s.GetNewMuadilGrupNo();
                aDurum.MuadilHaritasi.insert(kod, aDurum.SonrakiMuadilGrupNo++);
            }
            if (kart->MuadilGrupNo() >= 1) {
                // A number already on a card replaces the one noted for the code, so this card
                // keeps its own and later records follow it.
                aDurum.MuadilHaritasi.insert(kod, kart->MuadilGrupNo());
                // Keeps the counter above numbers met on the way: with 502 as the next one, a card
                // that has 510 moves it to 511.
                if (aDurum.SonrakiMuadilGrupNo != 0 && kart->MuadilGrupNo() >= aDurum.SonrakiMuadilGrupNo)
                    aDurum.SonrakiMuadilGrupNo = kart->MuadilGrupNo() + 1;
            }
        }
        // Which look-ups the card lacks, read at once rather than by loading each.
        bool firmaYok = true, icBirimYok = true, atcYok = true;
        // A new card lacks all three, as the flags assume. On an existing card only the empty
        // look-ups are filled from the record; a producer, inner unit or ATC code already set
        // stays.
        if (!yeniKart) {
            QSqlQuery q = StokSorgu::Sec(m, QStringLiteral("SELECT FIRMA_ID IS NULL, IC_BIRIM_ID IS NULL, "
                                                           "ATC_KODU_ID IS NULL FROM STOK WHERE ID = ?"),
                                         {kart->Id()});
            if (q.next())
                firmaYok = q.value(0).toBool(), icBirimYok = q.value(1).toBool(), atcYok = q.value(2).toBool();
        }
        // All ten slots are written, blank ones included, so a barcode the record no longer has
        // leaves the card.
        for (int i = 0; i < 10; ++i)
            TStokService::SetBarkodSlot(*kart, i, k.Barkodlar[i]);
        kart->SetUrunAdi(k.UrunAdi);
        kart->SetKdvOrani(std::trunc(k.KdvOrani));
        // An existing group is kept. It has to be set by now, because margin and stock type are
        // read from it further down.
        if (!kart->UrunGrubu())
            kart->SetUrunGrubu(s.GetUrunGrubuById(aDurum.BeseriGrupId));
        if (firmaYok)
            kart->SetFirma(aDurum.Giris<TStokFirma>(aDurum.Firmalar, k.FirmaKod,
                                                    [&] { return s.FirmaService().GetFirma(k.FirmaKod); }));
        if (icBirimYok)
            kart->SetIcBirim(aDurum.Giris<TStokIcBirim>(aDurum.IcBirimler, k.IcBirim,
                                                        [&] { return s.IcBirimService().GetIcBirim(k.IcBirim); }));
        kart->SetIcadedi(k.IcAdedi);
        // With a code, the map has an entry by now from one of the branches above; without one the
        // card leaves its equivalence group.
        kart->SetMuadilGrupNo(kod.isEmpty() ? 0 : aDurum.MuadilHaritasi.value(kod));
        kart->SetMuadilKodu(kod);
        const QString atc = bosDegilse(k.AtcKod);
        if (atcYok && !atc.isEmpty())
            kart->SetAtcKodu(aDurum.Giris<TStokAtcKodu>(aDurum.AtcKodlari, atc, [&] {
                return s.AtcKoduService().GetAtcKodu(atc, bosDegilse(k.AtcAciklama));
            }));
        // Only 2 to 6 are converted to the enumeration; another value, such as 0 or 9, becomes
        // rtSatisiSerbest.
        kart->SetReceteTipi(k.ReceteTipi >= 2 && k.ReceteTipi <= 6 ? TReceteTipi(k.ReceteTipi) : rtSatisiSerbest);
        kart->SetReceteHesapTipi(k.KurumKodu.isEmpty() ? rhtBedeliniKurumOdeyecek : rhtIlac);
        kart->SetIEGM(k.Iegm);
        kart->SetRReceteUyariTip(rrstipHepsi);
        kart->SetKarOrani(kart->UrunGrubu()->KarOrani());
        kart->SetKamuIndirimi(k.KamuIndirim);
        kart->SetStokTipi(kart->UrunGrubu()->StokTipi());

        const QString etken = bosDegilse(k.AtcAciklama);
        // The ATC description doubles as the name of the active substance. A link is added only
        // when the card has none by that name, so applying the record again does not double it; a
        // new card needs no search.
        if (!etken.isEmpty() && (yeniKart || !s.GetStokEtkenByAciklama(kart, etken))) {
            auto link = std::make_unique<TStokEtken>();
            link->SetStok(kart);
            link->SetStokEtkenMadde(aDurum.Giris<TStokEtkenMadde>(aDurum.Etkenler, etken, [&] {
                return s.GetEtkenMaddeAddIfNotExists(etken);
            }));
            kart->StokEtkenleri().Add(std::move(link));
        }
        s.Save(kart);
        // A new card's id is taken after the save, and from here on the id identifies the card,
        // since the pointer does not outlive a renewal of the manager.
        id = kart->Id();
        aSonuc.Stoklar << TStokSatiri{kart->Barkod1(), kart->UrunAdi(), aciklama};
        if (yeniKart)
            ++aSonuc.YeniStokSayisi;

        // The map must know the new barcodes before the check below, and later records of this
        // file rely on it instead of asking the database.
        aDurum.Harita.Koy(id, QStringList(k.Barkodlar.cbegin(), k.Barkodlar.cend()));
        bool birlesecekVar = false;
        for (const QString &b : k.Barkodlar)
            birlesecekVar = birlesecekVar || (!b.isEmpty() && aDurum.Harita.Ilk(b, id) > 0);
        // Without cards to merge, the price goes into the same transaction as the card, and the
        // step stays open for the caller to continue.
        if (!birlesecekVar) {
            FiyatGuncelle(k, s, kart, aSonuc, yeniKart);
            return;
        }
    }
    // The step ends with this card; the merges and the price follow on their own.
    SetDevamNoktasi(aOncekiNokta);
    // The position committed with the card is the one before this record, so a stop during the
    // merges brings the record round again. Repeating it finds the card by its barcode and writes
    // the same values.
    aDurum.Adim->Commit();
    aDurum.Adim.reset();

    // Other cards that carry one of the record's barcodes merge into this
    // one, each in a transaction of its own. A failed merge stops the record:
    // no later merge, no price from it.
    aDurum.Yenile();
    for (const QString &b : k.Barkodlar) {
        // Asked again for each barcode: an earlier merge may have moved it.
        const int diger = b.isEmpty() ? 0 : aDurum.Harita.Ilk(b, id);
        if (diger <= 0)
            continue;
        ++aSonuc.BirlestirilenStokSayisi;
        // Read before the merge for the log, since the card may be gone afterwards.
        const QString digerBarkod =
            StokSorgu::Deger(*aDurum.Manager, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {diger}).toString();
        try {
            const auto sonuc = TStokKartBirlestirme(FConnection, FRaporKlasoru).Birlestir(id, diger, b, true);
            aSonuc.SorunluSeriVar = aSonuc.SorunluSeriVar || sonuc.SorunluSilinenSeriVar;
            // Takes the merged card out of the map if it was deleted, or stores the barcodes it
            // still has, so the next barcode is checked against the present state.
            aDurum.Harita.Yenile(*aDurum.Manager, diger);
        } catch (const std::exception &e) {
            aSonuc.Birlestirilemeyen << QStringLiteral("Ana Stok Id =[%1]\r\nBirleştirilemeyen Stok Id = [%2]"
                                                       "Birleştirilemeyen Stok Barkod = [%3]\r\n")
                                            .arg(id)
                                            .arg(diger)
                                            .arg(digerBarkod)
                                     << QStringLiteral("Hata: %1\r\n").arg(QString::fromUtf8(e.what()));
            // The position moves past the record although its merge failed, so a later run does
            // not try it again by itself; the log names both cards.
            islem(FConnection, [&] { SetDevamNoktasi(aDevamNoktasi); });
            return;
        }
    }
    // The earlier service and card pointers belong to the manager replaced before the merges. The
    // present one has not loaded the card yet, so GetById reads it as the merges left it.
    TStokService &ps = aDurum.S();
    islem(FConnection, [&] {
        // The last argument is false even for a card this record created: the merges may have
        // given it prices, so they are looked up and later ones removed as for an existing card.
        // If the card cannot be found, only the position moves on.
        if (TStok *guncel = ps.GetById(id))
            FiyatGuncelle(k, ps, guncel, aSonuc, false);
        SetDevamNoktasi(aDevamNoktasi);
    });
}

// The record's sale price, in force from its date; later prices of the card go.
void TIegmGuncellemeService::FiyatGuncelle(const TFiyatDosyasiKaydi &k, TStokService &s, TStok *aKart, TSonuc &aSonuc,
                                           bool aYeniKart)
{
    // Prices take effect at the start of the record's day.
    const QDateTime tarih(k.STarih, QTime(0, 0));
    TStokFiyat *satir = aYeniKart ? nullptr : s.FiyatGetir(aKart, sfytSatis, tarih);
    const double eski = satir ? satir->Fiyat() : 0;
    const QDate satirTarihi = satir ? satir->IslemTarihi().date() : k.STarih;
    // The same price from the same day needs no write, and the price list of the result gets no
    // row. The same price from another day is still written, with the new date.
    if (eski == k.Fiyat && satirTarihi == k.STarih)
        return;
    // A record without a positive price never replaces a price; it is reported among the
    // unreadable entries.
    if (k.Fiyat <= 0) {
        aSonuc.Okunamayan << QStringLiteral("%1 %2: fiyat sıfır, fiyat değiştirilmedi").arg(aKart->Barkod1(), aKart->UrunAdi());
        return;
    }
    s.AddUpdateFiyat(aKart, sfytSatis, tarih, k.Fiyat);
    // A price dated after the record's would otherwise take over again on its day. A card just
    // created has none to remove.
    if (!aYeniKart)
        s.DeleteFiyatByTarih(aKart->Id(), sfytSatis, tarih);
    // Unlike ArtisOrani, this is measured against the old price in both directions: 150 to 100
    // gives -33, not -50. Without an old price it is 0.
    aSonuc.Fiyatlar << TFiyatSatiri{aKart->Barkod1(), aKart->UrunAdi(), eski, k.Fiyat, k.STarih,
                                    eski == 0 || k.Fiyat == 0 ? 0 : int(std::nearbyint((k.Fiyat - eski) / eski * 100))};
}

QList<int> TIegmGuncellemeService::OnerilenFiyatlariUygula(const QList<TFiyatDto> &aSecilenler, bool aDususOnayi)
{
    QList<int> uygulanan;
    // Starting with Yes makes the first fall in price ask. Each row is written in its own
    // transaction, so an error on one row leaves the rows before it stored.
    int cevap = mrYes;
    for (int i = 0; i < aSecilenler.size(); ++i) {
        const TFiyatDto &dto = aSecilenler[i];
        if (FIlerleme)
            FIlerleme(int(aSecilenler.size()), i + 1);
        kalmora::orm::ObjectManager m(FConnection);
        TStokService s(m);
        TStok *stok = dto.Id > 0 ? s.GetById(dto.Id) : nullptr;
        if (!stok)
            continue;
        // The price is read afresh, because it may have changed since the proposal was made.
        const double guncel = s.StokFiyatService().FiyatDegeri(stok->Id(), sfytSatis, QDateTime::currentDateTime());
        bool yaz = true;
        if (aDususOnayi && dto.YeniFiyat < guncel) {
            // Only a plain Yes or No leads to another question; an answer for all is kept. Three
            // falls answered Yes, No and Yes to all write the first, hold back the second, and
            // write the third and later ones without asking.
            if (cevap == mrYes || cevap == mrNo)
                cevap = Tools::YesYesToAllNoNoToAllDialog(
                    QStringLiteral("Fiyat Uyarısı"),
                    QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki [%3]\r\n"
                                   "Bu şartlarda fiyatın değişmesini istiyor musunuz ?")
                        .arg(dto.UrunAdi, QString::number(dto.YeniFiyat, 'f', 2), QString::number(guncel, 'f', 2)));
            yaz = cevap == mrYes || cevap == mrYesToAll;
        } else if (aDususOnayi && cevap == mrNoToAll) {
            yaz = false; // "No to all" holds back every later price; a "No" only the one it answered
        }
        islem(FConnection, [&] {
            // The VAT rate is saved even when the price is held back, but the returned ids name
            // only cards whose price was written.
            stok->SetKdvOrani(dto.YeniKdvOran);
            s.Save(stok);
            if (yaz && dto.YeniFiyat > 0) {
                // A proposal without a valid date takes effect today.
                s.AddUpdateFiyat(stok, sfytSatis, QDateTime(dto.DegisimTarihi.isValid() ? dto.DegisimTarihi : QDate::currentDate(), QTime(0, 0)),
                                 dto.YeniFiyat);
                uygulanan << stok->Id();
            }
        });
    }
    return uygulanan;
}

QStringList TIegmGuncellemeService::KartlariAc(const QList<TFiyatDto> &aSecilenler)
{
    QStringList acilan;
    // Turkish rules turn "i" into "İ" and "ı" into "I", which the general upper-casing would not
    // do.
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    for (int i = 0; i < aSecilenler.size(); ++i) {
        const TFiyatDto &dto = aSecilenler[i];
        if (FIlerleme)
            FIlerleme(int(aSecilenler.size()), i + 1);
        kalmora::orm::ObjectManager m(FConnection);
        TStokService s(m);
        // A row without a first barcode, or one whose card exists by now, is passed over. Each
        // card is committed before the next row, so a barcode chosen twice opens one card.
        if (dto.Barkodlar[0].isEmpty() || s.GetByBarkodWithFirst(dto.Barkodlar[0]))
            continue;
        islem(FConnection, [&] {
            TStokUrunGrubu *grup = s.GetUrunGrubuByAdi(dto.UrunGrubuStr);
            // An unknown group name falls back to the non-medicine group, which is made if needed,
            // so the lines below can read type, margin and VAT rate from it.
            if (!grup)
                grup = s.GetAddUrunGrubu(TStokService::ItriyatGrubu, 20, 35, stIlacDisi);
            s.New();
            TStok *kart = s.Entity();
            kart->SetUrunAdi(turkce.toUpper(dto.UrunAdi));
            kart->SetUrunGrubu(grup);
            for (int b = 0; b < 10; ++b)
                TStokService::SetBarkodSlot(*kart, b, dto.Barkodlar[b]);
            kart->SetStokTipi(grup->StokTipi());
            kart->SetReceteTipi(rtSatisiSerbest);
            kart->SetReceteHesapTipi(rhtIlac);
            kart->SetDurum(true);
            kart->SetIEGM(dto.IEGM);
            kart->SetRReceteUyariTip(rrstipHepsi);
            kart->SetKarOrani(grup->KarOrani());
            // The rate comes from the group, not from the row's YeniKdvOran.
            kart->SetKdvOrani(grup->KdvOrani());
            const QString atc = bosDegilse(dto.AtcKodStr);
            if (!atc.isEmpty())
                kart->SetAtcKodu(s.AtcKoduService().GetAtcKodu(atc, bosDegilse(dto.AtcKodAciklama)));
            if (!kart->Firma() && !dto.FirmaKodStr.isEmpty())
                kart->SetFirma(s.FirmaService().GetFirma(dto.FirmaKodStr));
            s.Save(kart);
            // Without a positive price the card is still opened, just with no price row.
            if (dto.YeniFiyat > 0)
                s.AddUpdateFiyat(kart, sfytSatis,
                                 QDateTime(dto.DegisimTarihi.isValid() ? dto.DegisimTarihi : QDate::currentDate(), QTime(0, 0)),
                                 dto.YeniFiyat);
            acilan << dto.Barkodlar[0];
        });
    }
    return acilan;
}

void TIegmGuncellemeService::YeniDosya(const QString &aDosyaAdi)
{
    // A resume point into the file that was replaced no longer holds.
    if (DevamNoktasi().section(QLatin1Char(';'), 0, 0) == aDosyaAdi)
        SetDevamNoktasi(QString());
}

// Fetches consecutive numbers after aSonVersiyon until the server has none or aEnFazla are stored,
// so this call leaves no gap to stop IceAktar. From 10, with 11 and 12 on the server, it returns
// 12; with nothing new it returns 10. The saved price version is not touched.
int TIegmGuncellemeService::NumaraliDosyalariIndir(const TFiyatSunucusu &aSunucu, int aSonVersiyon, int aEnFazla)
{
    QDir().mkpath(FFiyatKlasoru);
    int son = aSonVersiyon;
    for (int i = 0; i < aEnFazla; ++i) {
        const QString ad = QStringLiteral("%1.fiy").arg(son + 1);
        const std::optional<QByteArray> icerik = aSunucu.DogrulanmisIndir(QStringLiteral("yenioto/") + ad);
        if (!icerik)
            break;
        // The file is stored before its resume point is dropped, so after a failed write the old
        // file and its point still match.
        dosyayaYaz(QDir(FFiyatKlasoru).filePath(ad), *icerik);
        YeniDosya(ad);
        ++son;
    }
    return son;
}

bool TIegmGuncellemeService::TumListeyiIndir(const TFiyatSunucusu &aSunucu)
{
    const std::optional<QByteArray> icerik = aSunucu.DogrulanmisIndir(QStringLiteral("yenioto/tumu.fiy"));
    if (!icerik)
        return false;
    QDir().mkpath(FFiyatKlasoru);
    // The local name must be spelled as in IceAktar, which opens it and uses it in the resume
    // point; the server's name is in lower case.
    dosyayaYaz(QDir(FFiyatKlasoru).filePath(QStringLiteral("Tumu.fiy")), *icerik);
    YeniDosya(QStringLiteral("Tumu.fiy"));
    return true;
}

QStringList TIegmGuncellemeService::ListeUygula(const TFiyatSunucusu &aSunucu, const QString &aAd,
                                                const std::function<void(const QString &, int)> &aSatir,
                                                const std::function<void()> &aOnce)
{
    // The download and the header check come before the transaction, so a missing or wrong file
    // never gets as far as aOnce, which may clear existing values.
    const std::optional<QByteArray> icerik = aSunucu.DogrulanmisIndir(aAd + QStringLiteral(".txt"));
    if (!icerik)
        throw Exception(QStringLiteral("%1.txt sunucuda bulunamadı.").arg(aAd));
    // The pair "\r\n" stands first in the pattern so that it counts as one break; split in two, it
    // would add empty lines and shift the reported line numbers.
    const QStringList satirlar = FiyatDosyasi::Coz(*icerik).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (satirlar.isEmpty() || !satirlar.first().contains(QLatin1String("BARKOD")))
        throw Exception(QStringLiteral("%1.txt bir liste değil (BARKOD başlığı yok).").arg(aAd));
    // Takes the first two bracketed fields of a line and ignores what follows: "[ABC] [ 5 ]" gives
    // barcode ABC and value 5 after trimming.
    static const QRegularExpression alanlar(QStringLiteral("^\\s*\\[([^\\]]*)\\]\\s*\\[([^\\]]*)\\]"));
    QStringList okunamayan;
    // aOnce and all lines share one transaction, which works because the callers build their
    // service on the same connection. If a line raises, what aOnce cleared is back as well.
    islem(FConnection, [&] {
        aOnce();
        // Index 0 is the header, so reading starts at 1; messages add 1 to give the line number as
        // an editor shows it.
        for (int i = 1; i < satirlar.size(); ++i) {
            if (satirlar[i].trimmed().isEmpty())
                continue;
            const QRegularExpressionMatch e = alanlar.match(satirlar[i]);
            bool ok = false;
            const int deger = e.hasMatch() ? e.captured(2).trimmed().toInt(&ok) : 0;
            const QString barkod = e.captured(1).trimmed();
            // A value that is not a whole number, such as "8,5", fails the conversion and is
            // listed with its line; the other lines are still applied.
            if (!e.hasMatch() || !ok || barkod.isEmpty()) {
                okunamayan << QStringLiteral("%1.txt satır %2: %3").arg(aAd).arg(i + 1).arg(satirlar[i]);
                continue;
            }
            aSatir(barkod, deger);
        }
    });
    return okunamayan;
}

QStringList TIegmGuncellemeService::RenkliReceteListesiniUygula(const TFiyatSunucusu &aSunucu)
{
    kalmora::orm::ObjectManager m(FConnection);
    TStokService s(m);
    QStringList gecersiz;
    QStringList okunamayan = ListeUygula(
        aSunucu, QStringLiteral("renklireceteliste"),
        [&](const QString &barkod, int tur) {
            // The range is checked before the cast, so only values between the first and last
            // named kind reach the cards. All warnings were cleared beforehand, so a refused line
            // leaves its card without one.
            if (tur < int(rrstipHepsi) || tur > int(rrstipAntibiyotik)) {
                gecersiz << QStringLiteral("renklireceteliste.txt %1: geçersiz uyarı türü %2").arg(barkod).arg(tur);
                return;
            }
            s.RenkliIlacYapByBarkod(barkod, TRenkliReceteUyariTip(tur));
        },
        [&] { s.TumRReceteUyariKaldir(); });
    // Refused values follow the unreadable lines, so the messages are not in file order.
    return okunamayan + gecersiz;
}

QStringList TIegmGuncellemeService::StokKdvListesiniUygula(const TFiyatSunucusu &aSunucu)
{
    kalmora::orm::ObjectManager m(FConnection);
    TStokService s(m);
    QStringList gecersiz;
    QStringList okunamayan = ListeUygula(
        aSunucu, QStringLiteral("stokkdvliste"),
        [&](const QString &barkod, int kdv) {
            // 0 and 100 are both accepted. Nothing is cleared beforehand, so cards the list does
            // not name keep their rate.
            if (kdv < 0 || kdv > 100) {
                gecersiz << QStringLiteral("stokkdvliste.txt %1: geçersiz KDV oranı %2").arg(barkod).arg(kdv);
                return;
            }
            s.StokKdvGuncelle(barkod, kdv);
        },
        [] {});
    return okunamayan + gecersiz;
}
