#include "transfer/ReceteAktarimi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteService.h"
#include "stock/StokFisFastWriter.h"
#include "transfer/DataAktarim.h"

#include <QHash>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

const QString TReceteAktarimi::DuzeltmeAciklamasi = QStringLiteral("Devir Reçeteden Stok Düzeltme");

namespace {

// The whole result at once: the services write through the same connection
// while a source is walked.
QSqlQuery sorgu(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParametreler = {})
{
    QSqlQuery q(aDb);
    bool ok = q.prepare(aSql);
    for (const QVariant &v : aParametreler)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        throw Exception(q.lastError().text());
    return q;
}

QString metin(const QSqlQuery &q, const char *aKolon)
{
    return q.value(QLatin1String(aKolon)).toString();
}

int tam(const QSqlQuery &q, const char *aKolon)
{
    return q.value(QLatin1String(aKolon)).toInt();
}

double sayi(const QSqlQuery &q, const char *aKolon)
{
    return q.value(QLatin1String(aKolon)).toDouble();
}

bool bir(const QSqlQuery &q, const char *aKolon)
{
    return tam(q, aKolon) == 1;
}

QDateTime tarih(const QSqlQuery &q, const char *aKolon)
{
    const QVariant v = q.value(QLatin1String(aKolon));
    if (v.isNull())
        return {};
    QDateTime t = v.toDateTime();
    if (t.isValid() && t.date().year() < 1900)
        t = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return t;
}

// The old prescription colour; an unknown one is taken as white.
TReceteTuru receteTuru(int aEski)
{
    switch (aEski) {
    case 1: return rturYesil;
    case 2: return rturKirmizi;
    case 3: return rturOzel;
    case 4: return rturMor;
    case 5: return rturTuruncu;
    default: return rturBeyaz;
    }
}

// The old coverage type; 0, 1 and any unknown one are the 4A insured.
TReceteKapsamTuru kapsamTuru(int aEski)
{
    return aEski >= 2 && aEski <= 17 ? TReceteKapsamTuru(aEski) : rkt4ASigortali;
}

TRecHastaTipi hastaTipi(int aEski)
{
    if (aEski == 1)
        return htipEmekli;
    if (aEski == 2 || aEski == 3)
        return htipDiger;
    return htipCalisan;
}

bool bos(const QString &aMetin)
{
    return aMetin.trimmed().isEmpty();
}

const char *const kFonksiyonlar[] = {
    // The serial movements are read by their line here and in the clean-up,
    // without the kind the copy's index starts with.
    "CREATE INDEX IF NOT EXISTS IX_KALMORA_FB_STK_SERIHAR_FISHARID ON kalmora_fb.STK_SERIHAR (FISHARID)",
    "DROP FUNCTION IF EXISTS kalmora_fb.RECETESIL(integer)",
    "DROP FUNCTION IF EXISTS kalmora_fb.GetSeriSonDurum(integer, integer)",
    // The state of a serial's newest final movement left when the movement
    // of aStokHarId goes; -1 when no other final movement is left.
    "CREATE FUNCTION kalmora_fb.GetSeriSonDurum(aSeriId integer, aStokHarId integer) RETURNS integer "
    "LANGUAGE plpgsql STABLE AS $$ "
    "DECLARE d integer; "
    "BEGIN "
    "  SELECT DURUM INTO d FROM kalmora_fb.STK_SERIHAR "
    "   WHERE SERIID = aSeriId AND ISGECICI = 0 AND FISHARID IS DISTINCT FROM aStokHarId ORDER BY ID DESC LIMIT 1; "
    "  IF NOT FOUND THEN RETURN -1; END IF; "
    "  RETURN coalesce(d, 0); "
    "END $$",
    // One old prescription out of the interim copy: its sale rows with their
    // serial movements (a serial keeps the state of its newest other
    // movement, or goes when it has none), the prescription, its discounts.
    "CREATE FUNCTION kalmora_fb.RECETESIL(aReceteId integer) RETURNS void LANGUAGE plpgsql AS $$ "
    "DECLARE h record; s record; d integer; "
    "BEGIN "
    "  FOR h IN SELECT ID FROM kalmora_fb.STOKHAR WHERE ISLEMYERI IN (22, 23) AND ISLEMNO = aReceteId LOOP "
    "    FOR s IN SELECT DISTINCT SERIID FROM kalmora_fb.STK_SERIHAR "
    "              WHERE FISID = aReceteId AND FISHARID = h.ID AND ISGECICI = 0 AND SERIID IS NOT NULL LOOP "
    "      d := kalmora_fb.GetSeriSonDurum(s.SERIID, h.ID); "
    "      IF d > -1 THEN UPDATE kalmora_fb.STK_SERI SET DURUM = d WHERE ID = s.SERIID; "
    "      ELSE DELETE FROM kalmora_fb.STK_SERI WHERE ID = s.SERIID; END IF; "
    "    END LOOP; "
    "    DELETE FROM kalmora_fb.STK_SERIHAR WHERE FISID = aReceteId AND FISHARID = h.ID; "
    "  END LOOP; "
    "  DELETE FROM kalmora_fb.STOKHAR WHERE ISLEMYERI IN (22, 23) AND ISLEMNO = aReceteId; "
    "  DELETE FROM kalmora_fb.RECKART WHERE ID = aReceteId; "
    "  DELETE FROM kalmora_fb.ISKONTO WHERE ISLEMYERI IN (22, 23) AND ISLEMNO = aReceteId; "
    "END $$",
};

} // namespace

TReceteAktarimi::TReceteAktarimi(TOrtam aOrtam) : F(std::move(aOrtam)) {}

void TReceteAktarimi::FonksiyonlariOlustur()
{
    // Statements that cannot be prepared: sent as they are (no values in them).
    for (const char *sql : kFonksiyonlar) {
        QSqlQuery q(F.Db);
        if (!q.exec(QString::fromUtf8(sql)))
            throw Exception(q.lastError().text());
    }
}

void TReceteAktarimi::ReceteleriAktar()
{
    if (!F.Manager)
        throw Exception(QStringLiteral("Reçete aktarımı için veritabanı bağlantısı yok."));
    FAktarilan.clear();
    FonksiyonlariOlustur();
    const QDate bas(F.Bugun.year(), F.Bugun.month(), 1);
    QSqlQuery r = sorgu(F.Db,
                        QStringLiteral("SELECT R.* FROM kalmora_fb.RECKART R WHERE R.RECTARIHI >= ? AND R.RECTARIHI <= ? "
                                       "AND R.FATURAID = -1 ORDER BY R.RECTARIHI, R.ID"),
                        {bas, F.Bugun});
    const qint64 toplam = r.size() > 0 ? r.size() : 0;
    kalmora::orm::Connection &baglanti = F.Manager->GetConnection();
    std::shared_ptr<const TEczaneParametreleri> eczane;
    std::shared_ptr<const TProgramParametreleri> program;
    {
        kalmora::orm::ObjectManager m(baglanti);
        eczane = TEczaneParametreleriService(m).LoadParametre();
        program = TProgramParametreleriService(m).LoadParametre();
    }
    // The corrections are written after the prescriptions, in one
    // transaction of their own connection: the sales above change the same
    // quantity summaries, which a transaction held open beside them would lock.
    // The cards by their old ids, read once: a look-up by old id per
    // prescription and line would scan the tables again and again.
    const auto harita = [this](const QString &aSql) {
        QHash<int, int> h;
        QSqlQuery q = sorgu(F.Db, aSql);
        while (q.next())
            if (!h.contains(q.value(0).toInt()))
                h.insert(q.value(0).toInt(), q.value(1).toInt());
        return h;
    };
    // As the services' look-ups choose: the product, doctor and institution
    // of the lowest id, the patient of the highest.
    const QHash<int, int> stoklar = harita(QStringLiteral("SELECT FB_ID, ID FROM STOK WHERE FB_ID > 0 ORDER BY ID"));
    const QHash<int, int> hastalar = harita(QStringLiteral(
        "SELECT b.FB_ID, b.ID FROM CARIBASE b JOIN HASTA x ON x.CARI_ID = b.ID WHERE b.FB_ID > 0 ORDER BY b.ID DESC"));
    const QHash<int, int> doktorlar = harita(QStringLiteral(
        "SELECT b.FB_ID, b.ID FROM CARIBASE b JOIN DOKTOR x ON x.CARI_ID = b.ID WHERE b.FB_ID > 0 ORDER BY b.ID"));
    const QHash<int, int> kurumlar = harita(QStringLiteral(
        "SELECT b.FB_ID, b.ID FROM CARIBASE b JOIN KURUM x ON x.CARI_ID = b.ID WHERE b.FB_ID > 0 ORDER BY b.ID"));
    QList<TStokHareketiDto> duzeltmeler;
    qint64 n = 0;
    if (F.Satir)
        F.Satir(0, toplam);
    while (r.next()) {
        const int eskiId = tam(r, "ID");
        if (F.GecerliId)
            F.GecerliId(QString::number(eskiId));
        const QString baslik = QStringLiteral("    ") + r.value(QStringLiteral("RECTARIHI")).toDate().toString(Qt::ISODate)
            + QStringLiteral(" - ") + metin(r, "SGKISLEMNO");
        if (F.Log)
            F.Log(baslik);

        kalmora::orm::ObjectManager m(baglanti);
        TReceteService s(m);
        s.SetEczaneParametreleri(eczane);
        s.SetProgramParametreleri(program);
        s.SetSkipSaveValidate([](const QString &) { return true; });
        // The old program sold expiry-only units without counting them.
        s.SkipMiadStokException = true;
        // An old id of 0 or -1 is no card: nothing to look for.
        const auto kart = [&m](const QHash<int, int> &aHarita, int aEskiId, auto *aTur) -> decltype(aTur) {
            const int id = aEskiId > 0 ? aHarita.value(aEskiId) : 0;
            return id > 0 ? m.Find<std::remove_pointer_t<decltype(aTur)>>(id) : nullptr;
        };
        THasta *hasta = kart(hastalar, tam(r, "HASTAKARTID"), static_cast<THasta *>(nullptr));
        TDoktor *doktor = kart(doktorlar, tam(r, "DOKTORKARTID"), static_cast<TDoktor *>(nullptr));
        TKurum *kurum = kart(kurumlar, tam(r, "KURUMKARTID"), static_cast<TKurum *>(nullptr));
        s.New(sftReceteliSatis, true);
        TRecete *e = s.Entity();
        e->SetHasta(hasta);
        e->SetDoktor(doktor);
        e->SetKurum(kurum);
        if (kurum)
            e->SetFFKurumdanAl(kurum->FFKurumdanAl());
        e->SetSgkRecetesi(bir(r, "ISSGK"));
        e->SetIslemNo(metin(r, "SGKISLEMNO"));
        e->SetEReceteNo(metin(r, "ERECETENO"));
        e->SetAlisTarihi(tarih(r, "ISLEMTARIHI"));
        e->SetTarih(tarih(r, "ISLEMTARIHI"));
        e->SetReceteTarihi(tarih(r, "RECTARIHI"));
        e->SetRaporBasTarihi(tarih(r, "RBASHYATTAR"));
        const QDateTime raporBit = tarih(r, "RBITHCIKTAR");
        e->SetRaporBitTarihi(raporBit.isValid() && e->RaporBasTarihi().isValid() && raporBit < e->RaporBasTarihi()
                                 ? e->RaporBasTarihi()
                                 : raporBit);
        e->SetProtokolNo(metin(r, "RECPROTOKOLNO"));
        e->SetKontrolNo(metin(r, "KONTROLNO"));
        e->SetSeriNo(metin(r, "RECSERINO"));
        e->SetSeriNo2(metin(r, "RECSERINO2"));
        e->SetTevziyeAktarildi(bir(r, "TEVZIAKTARILDI"));
        e->SetTevziTip(tam(r, "RECETETIPID"));
        e->SetReceteTuru(receteTuru(tam(r, "RECETETIPI")));
        e->SetReceteAltTuru(tam(r, "HASTATIPI") == 3 ? raltturYatan : raltturNormal);
        e->SetRecHastaTipi(hastaTipi(tam(r, "HASTATIPI")));
        e->SetHastaTCNo(metin(r, "TCKIMNO"));
        e->SetYurtDisiSigortali(e->HastaTCNo().size() == 10);
        e->SetTesisKodu(metin(r, "TESISKODU"));
        e->SetSiraliDagitim(bir(r, "ISSIRALIDAGITIM"));
        e->SetReceteKapsamTuru(kapsamTuru(tam(r, "KAPSAMTURU")));
        e->SetERecete(bir(r, "ERECETE"));
        e->SetMedulaSonlandirma(bir(r, "ISSGKONAY"));
        e->SetDefterYili(metin(r, "RECDEFTERYILI"));
        e->SetDefterNo(tam(r, "RECDEFTERNO"));
        e->SetHastaTelefon(metin(r, "GSM"));
        e->SetTeslimTCNo(metin(r, "TESLIMTCKIMNO"));
        e->SetTeslimAdiSoyadi(metin(r, "TESLIMADSOYAD"));
        e->SetTeslimYakinlik(e->TeslimTCNo() == e->HastaTCNo() ? yknKendisi : yknYakini);
        e->SetTanilar(metin(r, "TANILAR").toUtf8());
        e->SetHkpHastadan(bir(r, "HKPHASTADAN"));
        e->SetMuayeneKatilimElden(sayi(r, "MKATILIMELDEN"));
        e->SetMuayeneKatilimMaastan(0);
        e->SetRecKatilimElden(sayi(r, "RKATILIMELDEN"));
        e->SetRecKatilimMaastan(0);
        e->SetEczIskontoToplam(sayi(r, "ECZISKTUTARI"));
        e->SetIlacKatPayiToplam(sayi(r, "HKPTUTARI"));
        e->SetOdenecekTutar(sayi(r, "ODENECEKTUTAR"));
        e->SetRecBrutToplam(sayi(r, "TOPLAMTUTAR"));
        e->SetEczOdenecekTutar(sayi(r, "ECZODEMETUTAR"));
        e->SetRecKDV8(sayi(r, "KDV8"));
        e->SetRecKDV18(sayi(r, "KDV18"));
        e->SetIskontoToplam(0);

        bool raporlu = false;
        double fiyatFarki = 0;
        QList<TStokHareketiDto> receteDuzeltmeleri;
        // The serial rows of all the prescription's lines, read at once.
        QHash<QPair<int, int>, QList<QSqlRecord>> seriler;
        {
            QSqlQuery sr = sorgu(F.Db,
                                 QStringLiteral("SELECT SH.*, S.BARKOD, S.SERINO, S.PARTINO, S.MIADTARIHI "
                                                "FROM kalmora_fb.STOKHAR L JOIN kalmora_fb.STK_SERIHAR SH ON SH.FISHARID = L.ID "
                                                "AND SH.ISLEMYERI = L.ISLEMYERI "
                                                "LEFT JOIN kalmora_fb.STK_SERI S ON S.ID = SH.SERIID "
                                                "WHERE L.ISLEMYERI IN (22, 23) AND L.ISLEMNO = ? AND SH.ISGECICI = 0 "
                                                "ORDER BY SH.ID"),
                                 {eskiId});
            while (sr.next())
                seriler[{tam(sr, "ISLEMYERI"), tam(sr, "FISHARID")}] << sr.record();
        }
        QSqlQuery h = sorgu(F.Db,
                            QStringLiteral("SELECT SH.*, S.BARKOD1, R.GROUPNAME AS RAFADI FROM kalmora_fb.STOKHAR SH "
                                           "LEFT JOIN kalmora_fb.STOK S ON S.ID = SH.URUNKARTID "
                                           "LEFT JOIN kalmora_fb.\"group\" R ON R.ID = SH.RAFID_RECDOZID "
                                           "WHERE SH.ISLEMYERI IN (22, 23) AND SH.ISLEMNO = ? "
                                           "AND (coalesce(SH.RAFAGIRENCIKAN, 0) + coalesce(SH.DEPOYAGIRENCIKAN, 0)) > 0 "
                                           "ORDER BY SH.ID"),
                            {eskiId});
        while (h.next()) {
            TStok *stok = kart(stoklar, tam(h, "URUNKARTID"), static_cast<TStok *>(nullptr));
            if (!stok)
                continue; // a product the transfer did not bring
            TStok *yazilan = kart(stoklar, tam(h, "RYURUNKARTID"), static_cast<TStok *>(nullptr));
            TStokHareketiDto d;
            d.FisTipi = sftReceteliSatis;
            d.HareketTipi = shrtCikis;
            d.StokId = stok->Id();
            d.StokTipi = stok->StokTipi();
            d.Miktar = tam(h, "RAFAGIRENCIKAN") + tam(h, "DEPOYAGIRENCIKAN");
            d.Fiyat = d.BrutFiyat = sayi(h, "FIYAT");
            d.KurumFiyat = sayi(h, "IRSFIYAT_KRMFIYAT");
            d.KdvOrani = stok->KdvOrani();
            d.Iskonto1 = sayi(h, "IRSISKONTO3");
            d.IskontoTutar1 = d.BrutFiyat * d.Iskonto1 / 100;
            d.Iskonto2 = sayi(h, "IRSISKONTO4");
            d.IskontoTutar2 = d.BrutFiyat * d.Iskonto2 / 100;
            d.IslemTarihi = tarih(h, "ISLEMTARIHI");
            d.KullanimMiktar = sayi(h, "GNKULSAYISI");
            d.KullanimDozu = sayi(h, "BIRKULALMIKTAR");
            d.PeriyotSayisi = 1;
            d.MajKullanimDozu = metin(h, "MAJKULDOZU");
            d.RecYazilanStokID = yazilan ? yazilan->Id() : -1;
            d.RecYazilanMiktar = sayi(h, "IRSECZACIKARI_RYADET");
            d.Aciklama = metin(h, "ACIKLAMA");
            d.FiyatFarki = sayi(h, "HKPFARKI");
            d.RaporKodu = metin(h, "RAPORKODU");
            d.RaporluIlac = !bos(d.RaporKodu);
            if (d.RaporluIlac)
                d.IlacBitimTarihi = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(qint64(sayi(h, "DOVIZID") * 86400));
            if (hasta) {
                TStokHareketiDto k;
                k.FisTipi = sftHizliStokGirisi;
                k.HareketTipi = shrtGiris;
                k.StokId = stok->Id();
                k.StokTipi = stok->StokTipi();
                k.Miktar = d.Miktar;
                k.KdvOrani = stok->KdvOrani();
                k.Aciklama = DuzeltmeAciklamasi;
                receteDuzeltmeleri << k;
            }
            s.AddUpdateStokHareketi(d, {}, {}, {}, {}, false, 0, false);
            raporlu = raporlu || d.RaporluIlac;
            fiyatFarki += d.FiyatFarki;

            for (const QSqlRecord &sr : seriler.value({tam(h, "ISLEMYERI"), tam(h, "ID")})) {
                const QString seri = sr.value(QStringLiteral("SERINO")).toString().trimmed();
                const QString parti = sr.value(QStringLiteral("PARTINO")).toString().trimmed();
                // Both or neither: a serial without its batch (or the reverse) is no pack.
                if (seri.isEmpty() != parti.isEmpty())
                    continue;
                QDateTime miad;
                if (!sr.value(QStringLiteral("MIADTARIHI")).isNull()) {
                    miad = sr.value(QStringLiteral("MIADTARIHI")).toDateTime();
                    if (miad.isValid() && miad.date().year() < 1900)
                        miad = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
                }
                s.AddUpdateSeriMiadHareketi(d.TransientId, QString(), d.HareketTipi,
                                            sr.value(QStringLiteral("BARKOD")).toString(), seri, parti, miad,
                                            sr.value(QStringLiteral("ITSBILDIRIM")).toInt() == 1,
                                            sr.value(QStringLiteral("GLNNO")).toString(), -1, 0, false, QString(), false);
            }
        }
        if (raporlu || e->ReceteAltTuru() == raltturYatan)
            e->SetRecHastaTipi(htipDiger);
        if (raporlu)
            e->SetRecHastaTipi(TReceteService::ReceteHastaTipHKPOran(e->IlacKatPayiToplam(), e->RecBrutToplam(), kurum));
        e->SetRaporlu(raporlu);
        e->SetFiyatFarkiToplam(fiyatFarki);
        s.FisiHesapla(false);
        if (hasta) {
            s.AddUpdateNakitTahsilat(e->EczOdenecekTutar(), false);
            try {
                s.Save();
            } catch (const Exception &x) {
                // A save that told only the screen: the log must say it too.
                if (!x.Message().trimmed().isEmpty())
                    throw;
                throw Exception(QStringLiteral("Reçete kaydedilemedi: %1").arg(baslik.trimmed()));
            }
            FAktarilan << eskiId;
            duzeltmeler << receteDuzeltmeleri;
        } else if (F.Log) {
            F.Log(baslik + QStringLiteral(" Hasta tanımlı olmadığından aktarılamadı. "));
        }
        if (F.Satir)
            F.Satir(++n, toplam);
    }

    if (duzeltmeler.isEmpty())
        return;
    if (F.HizliStokFisId <= 0)
        throw Exception(QStringLiteral("Reçete düzeltmeleri için devir fişi bulunamadı."));
    const QString ad = QStringLiteral("kalmora_aktarim_recete_%1").arg(quintptr(this));
    {
        QSqlDatabase ham = QSqlDatabase::cloneDatabase(F.Db, ad);
        if (!ham.open())
            throw Exception(QStringLiteral("Stok düzeltme bağlantısı açılamadı: %1").arg(ham.lastError().text()));
        kalmora::orm::Connection duzeltme(ham);
        TStokFisFastWriter writer(duzeltme);
        std::unique_ptr<kalmora::orm::Transaction> tx = writer.BeginTransaction();
        QSqlQuery saat = duzeltme.Select(QStringLiteral("SELECT LOCALTIMESTAMP"));
        const QDateTime simdi = saat.next() ? saat.value(0).toDateTime() : QDateTime::currentDateTime();
        QList<int> idler;
        for (TStokHareketiDto &k : duzeltmeler) {
            k.IslemTarihi = simdi;
            idler << writer.AddStokHareketFast(F.HizliStokFisId, k);
        }
        // The stamp of the run: user 1, the server's time, a final row.
        QStringList metinler;
        for (int id : idler)
            metinler << QString::number(id);
        duzeltme.Execute(QStringLiteral("UPDATE STOK_HAREKET SET CREATOR_USER_ID = 1, LAST_MODIFIER_USER_ID = 1, "
                                        "CREATION_TIME = LOCALTIMESTAMP, LAST_MODIFICATION_TIME = LOCALTIMESTAMP, "
                                        "ILAC_BITIM_TARIHI = LOCALTIMESTAMP, REC_YAZILAN_STOK_ID = NULL, GECICI = 'F' "
                                        "WHERE ID = ANY(string_to_array(?, ',')::integer[])"),
                         {metinler.join(u',')});
        tx->Commit();
        ham.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

void TReceteAktarimi::AktarilanReceteleriSil()
{
    if (!F.Manager)
        throw Exception(QStringLiteral("Reçete silme için veritabanı bağlantısı yok."));
    kalmora::orm::Connection &baglanti = F.Manager->GetConnection();
    const qint64 toplam = FAktarilan.size();
    qint64 n = 0;
    if (F.Satir)
        F.Satir(0, toplam);
    // All or none: an error ends the run, whose new database then goes.
    std::unique_ptr<kalmora::orm::Transaction> tx = baglanti.BeginTransaction();
    for (int id : std::as_const(FAktarilan)) {
        if (F.GecerliId)
            F.GecerliId(QString::number(id));
        if (id > 0)
            baglanti.Execute(QStringLiteral("SELECT kalmora_fb.RECETESIL(?)"), {id});
        if (F.Satir)
            F.Satir(++n, toplam);
    }
    tx->Commit();
}

// --- the run's steps 22 and 23 ------------------------------------------------------------------

namespace {

TReceteAktarimi::TOrtam ortam(QSqlDatabase aDb, kalmora::orm::ObjectManager *aManager, int aFisId,
                              const std::function<void(const QString &)> &aLog,
                              const std::function<void(qint64, qint64)> &aSatir,
                              const std::function<void(const QString &)> &aGecerliId)
{
    TReceteAktarimi::TOrtam o;
    o.Db = aDb;
    o.Manager = aManager;
    o.HizliStokFisId = aFisId;
    o.Log = aLog;
    o.Satir = aSatir;
    o.GecerliId = aGecerliId;
    return o;
}

} // namespace

void TDataAktarim::ReceteleriAktar()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Reçete Hareketleri"));
    AddLog(QStringLiteral("Reçete Hareketleri"));
    FAktarilanReceteler.clear();
    TReceteAktarimi a(ortam(FDb, FManager, FHizliStokFisId, [this](const QString &aSatir) { AddLog(aSatir); },
                            [this](qint64 aSatir, qint64 aToplam) { SatirIlerle(aSatir, aToplam); },
                            [this](const QString &aId) { FGecerliId = aId; }));
    a.ReceteleriAktar();
    FAktarilanReceteler = a.AktarilanReceteler();
}

void TDataAktarim::AktarilanReceteleriSil()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Reçete Hareketleri Silme"));
    AddLog(QStringLiteral("Reçete Hareketleri Silme"));
    TReceteAktarimi a(ortam(FDb, FManager, FHizliStokFisId, [this](const QString &aSatir) { AddLog(aSatir); },
                            [this](qint64 aSatir, qint64 aToplam) { SatirIlerle(aSatir, aToplam); },
                            [this](const QString &aId) { FGecerliId = aId; }));
    a.SetAktarilanReceteler(FAktarilanReceteler);
    a.AktarilanReceteleriSil();
}
